/*
 * Checks the ease curves as plain functions of time, with no engine or frames involved. A loop
 * over the enum tests the ends and the names, a table pins values between them, and the last test
 * covers overshoot and symmetry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/ease.h"

namespace plat {
namespace {

// The first test walks from 0 up to this enumerator, so a curve placed after it in the enum would
// go unchecked until this is moved.
constexpr Ease kLast = Ease::InOutBounce;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
  for (int i = 0; i <= static_cast<int>(kLast); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
    EXPECT_NE(std::string(EaseName(e)), "?");
  }
}

TEST(Ease, CurvesReadTheirKnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
      {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::Linear, -1.0f, 0.0f},  // outside 0..1 is clamped
      {Ease::OutExpo, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // For example, InOutQuad at 0.25 is 2 * 0.25² = 0.125, and its second half mirrors that: 1 -
    // 0.125 = 0.875 at 0.75.
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackCurvesOvershootAndInOutCurvesAreSymmetric) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    // Point symmetry about (0.5, 0.5): InOutQuad gives 0.08 at 0.2 and 0.92 at 0.8, which add up
    // to 1.
    EXPECT_NEAR(Evaluate(e, 0.2f), 1 - Evaluate(e, 0.8f), 1e-5f);
  }
}

}  // namespace
}  // namespace plat
