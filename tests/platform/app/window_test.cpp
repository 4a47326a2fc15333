// Asked for a window where there is no display to show one, the engine says so and does not run.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/engine.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

using testkit::ScopedEnv;

TEST(EngineWindow, AnUnreachableDisplayIsAClearStartErrorNotAWindowlessRun) {
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);  // let SDL choose, as on a player's machine
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv display("DISPLAY", ":77");  // no X server answers there
  EngineConfig config = EngineConfig::ForTests();
  config.headless = false;
  Engine engine(config);
  EXPECT_FALSE(engine.ok());
  EXPECT_EQ(engine.error(), "no display available (the display DISPLAY=:77 cannot be opened); run with --headless to play without a window");
  EXPECT_EQ(engine.Run(), 1);
}

}  // namespace
}  // namespace plat
