// The game started with --debug: the console is in "Launch", F1 opens it over the game, a
// script's commands reach it, and the log files are written; without --debug there is none.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/diagnostics/debug_console.h"
#include "game/diagnostics/debugger.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/setup/standard_modules.h"
#include "testkit/testkit.h"

namespace {

// Runs the game from real command-line arguments with a script, with and without --debug, and
// compares what is left behind. RunLaunch parses the arguments, runs 40 frames and returns the
// state dump, while a frame-end handler reports through `opened` whether the console is expanded.
// Each test must write s.jsonl into the folder first, and the script must dump to state.json. The
// engine is destroyed before the dump is read, and a missing or broken dump comes back as a
// discarded value, which the tests catch with is_object.
nlohmann::json RunLaunch(const testkit::TempDir& dir, const std::vector<std::string>& extraArgs, bool& opened) {
  std::vector<std::string> args{"--headless", "--fixed-dt", "--max-frames", "40", "--data-dir", (dir / "data").string(),
                                "--script", (dir / "s.jsonl").string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  EXPECT_TRUE(parsed.config.has_value()) << parsed.message;
  plat::EngineConfig c = *parsed.config;
  c.audio = false;
  {
    plat::Engine engine(c);
    EXPECT_TRUE(engine.ok()) << engine.error();
    std::string why;
    EXPECT_TRUE(plat::AddStandardModules(engine, &why)) << why;
    tangent::RegisterScenes();
    // Runs after each frame, so `opened` ends with the console's last known state. Without a
    // console it keeps the caller's value.
    engine.frameEnded.Add([&] {
      if (auto* console = tangent::FindDebugConsole()) opened = console->expansion();
    });
    EXPECT_EQ(engine.Run(), 0);
  }
  std::ifstream in(dir / "state.json");
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(DebugLaunchScenario, DebugRunHasTheConsoleItsCommandsAndItsLogFiles) {
  testkit::TempDir dir;
  // The order matters: the level command and the key press come before the dump at frame 20, so
  // the dump can show the stored level.
  dir.Write("s.jsonl", "{\"frame\": 5, \"do\": \"command\", \"text\": \"level 6\"}\n"
                       "{\"frame\": 10, \"do\": \"key\", \"key\": \"F1\"}\n"
                       "{\"frame\": 20, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  bool opened = false;
  const auto dump = RunLaunch(dir, {"--debug"}, opened);
  EXPECT_TRUE(opened) << "F1 opened the console";
  ASSERT_TRUE(dump.is_object());
  bool hasConsole = false;
  for (const auto& o : dump["objects"]) hasConsole = hasConsole || o["name"] == "Debugger";
  EXPECT_TRUE(hasConsole);
  EXPECT_NE(dump["probes"]["preferences"].dump().find("\"curLevel\":6"), std::string::npos) << dump["probes"]["preferences"].dump();
  std::ifstream gameLog(dir / "data" / "GameLog.txt");
  std::string first;
  ASSERT_TRUE(std::getline(gameLog, first));
  // rfind from position 0 matches only at the start, so text may follow the heading.
  EXPECT_EQ(first.rfind("=========开始记录===GameLog======", 0), 0u) << first;
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "outLog.txt"));
}

TEST(DebugLaunchScenario, PlayersRunHasNoConsole) {
  testkit::TempDir dir;
  // The same F1 press as in the debug run, so the missing --debug is what makes the difference.
  dir.Write("s.jsonl", "{\"frame\": 10, \"do\": \"key\", \"key\": \"F1\"}\n"
                       "{\"frame\": 20, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  bool opened = false;
  const auto dump = RunLaunch(dir, {}, opened);
  ASSERT_TRUE(dump.is_object());
  for (const auto& o : dump["objects"]) EXPECT_NE(o["name"], "Debugger");
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "GameLog.txt"));
}

}  // namespace
