// The game started with --debug: the console is in "Launch", F1 opens it over the game, a
// script's commands reach it, and the log files are written; without --debug there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/diagnostics/debug_console.h"
#include "game/diagnostics/debugger.h"
#include "platform/app/engine.h"
#include "testkit/scripted_game.h"

namespace {

// The run as the command line makes it, with these extra options; the dump it wrote, with the
// run ended so that its log files are complete.
nlohmann::json RunLaunch(testkit::ScriptedGame& game, const std::vector<std::string>& extraArgs, bool& opened) {
  std::vector<std::string> args{"--headless", "--fixed-dt", "--max-frames", "40", "--data-dir", game.config.dataDir,
                                "--script", game.config.scriptPath};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  EXPECT_TRUE(parsed.config.has_value()) << parsed.message;
  game.config = *parsed.config;
  game.config.audio = false;
  EXPECT_EQ(game.Run([&](plat::Engine& engine) {
    engine.frameEnded.Add([&] {
      if (auto* console = tangent::FindDebugConsole()) opened = console->expansion();
    });
  }), 0);
  game.End();
  return game.Dump("state.json");
}

TEST(DebugLaunchScenario, DebugRunHasTheConsoleItsCommandsAndItsLogFiles) {
  testkit::ScriptedGame game("{\"frame\": 5, \"do\": \"command\", \"text\": \"level 6\"}\n"
                             "{\"frame\": 10, \"do\": \"key\", \"key\": \"F1\"}\n"
                             "{\"frame\": 20, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  bool opened = false;
  const auto dump = RunLaunch(game, {"--debug"}, opened);
  EXPECT_TRUE(opened) << "F1 opened the console";
  ASSERT_TRUE(dump.is_object());
  bool hasConsole = false;
  for (const auto& o : dump["objects"]) hasConsole = hasConsole || o["name"] == "Debugger";
  EXPECT_TRUE(hasConsole);
  EXPECT_NE(dump["probes"]["preferences"].dump().find("\"curLevel\":6"), std::string::npos) << dump["probes"]["preferences"].dump();
  const std::string gameLog = game.Read("data/GameLog.txt");
  EXPECT_EQ(gameLog.rfind("=========开始记录===GameLog======", 0), 0u) << gameLog.substr(0, 80);
  EXPECT_TRUE(std::filesystem::exists(game.dir / "data" / "outLog.txt"));
}

TEST(DebugLaunchScenario, PlayersRunHasNoConsole) {
  testkit::ScriptedGame game("{\"frame\": 10, \"do\": \"key\", \"key\": \"F1\"}\n"
                             "{\"frame\": 20, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  bool opened = false;
  const auto dump = RunLaunch(game, {}, opened);
  ASSERT_TRUE(dump.is_object());
  for (const auto& o : dump["objects"]) EXPECT_NE(o["name"], "Debugger");
  EXPECT_FALSE(std::filesystem::exists(game.dir / "data" / "GameLog.txt"));
}

}  // namespace
