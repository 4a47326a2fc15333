// Settings a game changes during a run (screen orientation, quality level, the tweens' default
// ease) belong to that run: the next engine in the same process starts from the defaults.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/app/screen.h"
#include "platform/device/quality_settings.h"
#include "platform/tween/tweens.h"

namespace plat {
namespace {

TEST(RunState, TheNextEngineStartsFromTheDefaultSettings) {
  const int topLevel = QualitySettings::Names().size() - 1;
  {
    Engine first(EngineConfig::ForTests());
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Quality().SetLevel(1);
    Tweens::SetDefaultEase(Ease::Linear);
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    ASSERT_EQ(Quality().Level(), 1);
    ASSERT_EQ(Tweens::DefaultEase(), Ease::Linear);
  }
  Engine second(EngineConfig::ForTests());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Quality().Level(), topLevel);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

}  // namespace
}  // namespace plat
