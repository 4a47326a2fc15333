// The developer commands that reach gameplay act on the running attempt: "lives N" sets the
// lives, "win" passes the level (the next one is saved), "lose" costs the last life and the
// lost window opens.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/scenes/scenes.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/preferences.h"
#include "testkit/testkit.h"

namespace {

nlohmann::json Probes(const std::filesystem::path& dump) {
  std::ifstream in(dump);
  return nlohmann::json::parse(in, nullptr, false)["probes"];
}

TEST(GameplayCommands, LivesWinAndLoseActOnTheRunningAttempt) {
  testkit::TempDir dir;
  // The intro ends and gravity is on well before frame 240.
  dir.Write("s.jsonl",
            "{\"frame\": 240, \"do\": \"command\", \"text\": \"lives 5\"}\n"
            "{\"frame\": 241, \"do\": \"dump\", \"path\": \"lives.json\"}\n"
            "{\"frame\": 242, \"do\": \"command\", \"text\": \"lose\"}\n"
            "{\"frame\": 243, \"do\": \"dump\", \"path\": \"lost.json\"}\n"
            "{\"frame\": 400, \"do\": \"dump\", \"path\": \"after.json\"}\n");
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.scene = "GameScen";
  c.debug = true;
  c.maxFrames = 410;
  c.dataDir = (dir / "data").string();
  c.scriptPath = (dir / "s.jsonl").string();
  {
    testkit::StandardEngine engine(c);
    tangent::RegisterScenes();
    EXPECT_EQ(engine.Run(), 0);
  }
  auto lives = Probes(dir / "lives.json");
  EXPECT_EQ(lives["ball.curLife"], 5);
  EXPECT_EQ(lives["fight.isPlaying"], true);
  auto lost = Probes(dir / "lost.json");
  EXPECT_EQ(lost["ball.curLife"], 0);
  auto after = Probes(dir / "after.json");
  EXPECT_NE(after["windows.opened"].dump().find("LOST"), std::string::npos) << "the lost window opens after the death effect";
}

TEST(GameplayCommands, WinSavesTheNextLevel) {
  testkit::TempDir dir;
  dir.Write("s.jsonl", "{\"frame\": 240, \"do\": \"command\", \"text\": \"win\"}\n");
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.scene = "GameScen";
  c.debug = true;
  c.maxFrames = 250;
  c.dataDir = (dir / "data").string();
  c.scriptPath = (dir / "s.jsonl").string();
  testkit::StandardEngine engine(c);
  tangent::RegisterScenes();
  EXPECT_EQ(engine.Run(), 0);
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), 2);
}

}  // namespace
