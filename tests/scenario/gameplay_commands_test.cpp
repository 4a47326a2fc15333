// The developer commands that reach gameplay act on the running attempt: "lives N" sets the
// lives, "win" passes the level (the next one is saved), "lose" costs the last life and the
// lost window opens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/preferences.h"
#include "testkit/scripted_game.h"

namespace {

TEST(GameplayCommands, LivesWinAndLoseActOnTheRunningAttempt) {
  // The intro ends and gravity is on well before frame 240.
  testkit::ScriptedGame game("{\"frame\": 240, \"do\": \"command\", \"text\": \"lives 5\"}\n"
                             "{\"frame\": 241, \"do\": \"dump\", \"path\": \"lives.json\"}\n"
                             "{\"frame\": 242, \"do\": \"command\", \"text\": \"lose\"}\n"
                             "{\"frame\": 243, \"do\": \"dump\", \"path\": \"lost.json\"}\n"
                             "{\"frame\": 400, \"do\": \"dump\", \"path\": \"after.json\"}\n");
  game.config.scene = "GameScen";
  game.config.debug = true;
  game.config.maxFrames = 410;
  EXPECT_EQ(game.Run(), 0);
  auto lives = game.Dump("lives.json")["probes"];
  EXPECT_EQ(lives["ball.curLife"], 5);
  EXPECT_EQ(lives["fight.isPlaying"], true);
  auto lost = game.Dump("lost.json")["probes"];
  EXPECT_EQ(lost["ball.curLife"], 0);
  auto after = game.Dump("after.json")["probes"];
  EXPECT_NE(after["windows.opened"].dump().find("LOST"), std::string::npos) << "the lost window opens after the death effect";
}

TEST(GameplayCommands, WinSavesTheNextLevel) {
  testkit::ScriptedGame game("{\"frame\": 240, \"do\": \"command\", \"text\": \"win\"}\n");
  game.config.scene = "GameScen";
  game.config.debug = true;
  game.config.maxFrames = 250;
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), 2);
}

}  // namespace
