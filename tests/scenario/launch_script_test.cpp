// The whole game headless with a script, as a player records a bug report.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"
#include "testkit/scripted_game.h"

namespace {

TEST(LaunchScenario, ScriptWritesTheScreenshotAndTheDumpItAsksFor) {
  // Output paths are relative to the script's folder, as in a bug report.
  testkit::ScriptedGame game("{\"frame\": 10, \"do\": \"tap\", \"x\": 640, \"y\": 360}\n"
                             "{\"frame\": 60, \"do\": \"screenshot\", \"path\": \"shot.png\"}\n"
                             "{\"time\": 1.5, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  game.config.maxFrames = 120;
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(game.engine().time().frameCount, 120);
  std::string why;
  SDL_Surface* png = plat::DecodeImageFile(game.dir / "shot.png", why);
  ASSERT_NE(png, nullptr) << "screenshot written";
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  SDL_FreeSurface(png);
  const auto dump = game.Dump("state.json");
  ASSERT_FALSE(dump.is_discarded()) << "dump written";
  EXPECT_EQ(dump["scene"], "Launch");
  EXPECT_EQ(dump["frame"], 90) << "1.5 s at 60 frames per second";
  EXPECT_TRUE(dump["probes"].contains("preferences"));
  ASSERT_FALSE(dump["objects"].empty());
  EXPECT_EQ(dump["objects"][0]["name"], "Main Camera");
}

}  // namespace
