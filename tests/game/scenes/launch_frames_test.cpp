// The first frames of a run, as Engine::Run plays them: the first frame builds the first scene
// and runs the start step; the UI packages and the first windows come on the frame after it, so
// no single frame carries the whole start-up.
#include <gtest/gtest.h>

#include "game/scenes/scenes.h"
#include "game/ui/framework/window_manager.h"
#include "platform/app/engine.h"
#include "platform/resources/resources.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

plat::EngineConfig LaunchFor(int frames) {
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.scene = "Launch";
  c.maxFrames = frames;
  return c;
}

TEST(LaunchFrames, FirstFrameBuildsTheSceneAndTheNextOpensTheFirstWindows) {
  {
    testkit::GameEngine engine(LaunchFor(1));
    ASSERT_EQ(engine.Run(), 0);
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::PRELOAD));
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::MainHome));
  }
  {
    testkit::GameEngine engine(LaunchFor(2));
    ASSERT_EQ(engine.Run(), 0);
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::PRELOAD));
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::MainHome));
  }
}

TEST(LaunchFrames, EveryImageOfTheHomePictureIsPackaged) {
  // A renamed picture would quietly drop out of the early decoding.
  testkit::StandardEngine engine;
  for (const std::string& path : HomePictureImages()) EXPECT_TRUE(plat::Resources::Find(path, {".png"})) << path;
}

}  // namespace
}  // namespace tangent
