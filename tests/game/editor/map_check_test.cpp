// Reading the level checker's verdict line.
#include "game/editor/map_check.h"

#include <gtest/gtest.h>

namespace tangent {
namespace {

TEST(MapCheck, TheVerdictLineIsReadForPassableUnpassableAndUnknownOutput) {
  MapVerdict pass = ParseCheckerLine("map /tmp/x.json: passable, fewest taps 12, narrowest window 9.3 frames, difficulty 28.2 (5.1 s)\n");
  EXPECT_TRUE(pass.ran);
  EXPECT_TRUE(pass.passable);
  EXPECT_EQ(pass.taps, 12);
  EXPECT_DOUBLE_EQ(pass.narrowestWindow, 9.3);

  MapVerdict fail = ParseCheckerLine("map /tmp/x.json: NOT passable: the ball never lands on a circle (0.4 s)\n");
  EXPECT_TRUE(fail.ran);
  EXPECT_FALSE(fail.passable);
  EXPECT_EQ(fail.why, "the ball never lands on a circle");
  EXPECT_NE(fail.Describe().find("NOT passable"), std::string::npos);

  for (const std::string odd : {"", "segmentation fault\n", "map 1: passable\n"}) {
    MapVerdict v = ParseCheckerLine(odd);
    EXPECT_FALSE(v.ran) << odd;
    EXPECT_FALSE(v.passable) << odd;
    EXPECT_FALSE(v.why.empty()) << odd;
  }
}

}  // namespace
}  // namespace tangent
