#include "game/editor/edit_geometry.h"

#include <gtest/gtest.h>

namespace tangent {
namespace {

TEST(EditGeometry, GetRound2KeepsTwoDecimalsWithHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {
      {0.125f, 0.12f},   // an exact half goes down to the even 12
      {0.375f, 0.38f},   // and up to the even 38
      {0.135f, 0.14f},   // 0.135 x 100 is a little above 13.5 in floats
      {-0.125f, -0.12f},
      {1.004f, 1.0f},
      {270.0f, 270.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GetRound2(c.in), c.out) << c.in;
}

TEST(EditGeometry, LinkLineAngleIsTheDirectionCounterClockwiseFromXInZeroTo360) {
  struct Case {
    plat::Vec3 from, to;
    float degrees;
  } cases[] = {
      {{1, 0}, {0, 0}, 0},     {{0, 1}, {0, 0}, 90},      {{-1, 0}, {0, 0}, 180},
      {{0, -1}, {0, 0}, 270},  {{1, 1}, {1, 3}, 270},     {{1, -1}, {0, 0}, 315},
      {{5, 5}, {4, 4}, 45},
  };
  for (const Case& c : cases) {
    const float a = GetLinkLineAngleZ(c.from, c.to);
    EXPECT_NEAR(a, c.degrees, 1e-3f) << c.from.x << "," << c.from.y;
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(EditGeometry, PointAlongLineIsTheGivenDistanceTowardTheEnd) {
  const plat::Vec3 p = GetPointAlongLine({1, 1, 0}, {4, 5, 0}, 0.5f);  // a 3-4-5 direction
  EXPECT_FLOAT_EQ(p.x, 1.3f);
  EXPECT_FLOAT_EQ(p.y, 1.4f);
  EXPECT_EQ(p.z, 0.0f);
  // Past the end when the end is nearer than the distance.
  const plat::Vec3 q = GetPointAlongLine({0, 0, 0}, {0.1f, 0, 0}, 0.3f);
  EXPECT_FLOAT_EQ(q.x, 0.3f);
}

}  // namespace
}  // namespace tangent
