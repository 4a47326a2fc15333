// The back eases use the classic overshoot constant 1.70158, which makes OutBack peak 10 %
// past its end: known values at chosen times pin the constant to four digits and more.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/ease.h"

namespace plat {
namespace {

TEST(BackEase, TheOvershootConstantGivesTheKnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::InBack, 0.5f, -0.0876975f},     // 2.70158 / 8 - 1.70158 / 4
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.3f, -0.0801995f},
      {Ease::InOutBack, 0.25f, -0.0996818f},  // the in-out curve scales the constant by 1.525
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
  }
  float peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-4f) << "a 10 % overshoot";
}

}  // namespace
}  // namespace plat
