// The whole game headless with a script, as a player records a bug report.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/setup/standard_modules.h"
#include "platform/util/image_file.h"
#include "testkit/testkit.h"

namespace {

TEST(LaunchScenario, ScriptWritesTheScreenshotAndTheDumpItAsksFor) {
  testkit::TempDir dir;
  const auto shot = dir / "shot.png", state = dir / "state.json";
  // Output paths are relative to the script's folder, as in a bug report.
  dir.Write("s.jsonl", "{\"frame\": 10, \"do\": \"tap\", \"x\": 640, \"y\": 360}\n"
                       "{\"frame\": 60, \"do\": \"screenshot\", \"path\": \"shot.png\"}\n"
                       "{\"time\": 1.5, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  plat::EngineConfig c;
  c.headless = true;
  c.fixedDt = true;
  c.maxFrames = 120;
  c.audio = false;
  c.dataDir = (dir / "data").string();
  c.scriptPath = (dir / "s.jsonl").string();
  {
    plat::Engine engine(c);
    ASSERT_TRUE(engine.ok()) << engine.error();
    std::string why;
    ASSERT_TRUE(plat::AddStandardModules(engine, &why)) << why;
    tangent::RegisterScenes();
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.time().frameCount, 120);
  }
  std::string why;
  SDL_Surface* png = plat::ImageFile::Load(shot, why);
  ASSERT_NE(png, nullptr) << "screenshot written";
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  SDL_FreeSurface(png);
  std::ifstream in(state);
  ASSERT_TRUE(in) << "dump written";
  auto dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["scene"], "Launch");
  EXPECT_EQ(dump["frame"], 90) << "1.5 s at 60 frames per second";
  EXPECT_TRUE(dump["probes"].contains("preferences"));
  ASSERT_FALSE(dump["objects"].empty());
  EXPECT_EQ(dump["objects"][0]["name"], "Main Camera");
}

}  // namespace
