// Reading the level checker's verdict line.
#include "game/editor/map_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "testkit/testkit.h"

namespace tangent {
namespace {

TEST(MapCheck, TheVerdictLineIsReadForPassableUnpassableAndUnknownOutput) {
  // The figures are picked out of the line by their wording, so 12 and 9.3 must come through
  // although the path, difficulty and time stand around them.
  MapVerdict pass = ParseCheckerLine("map /tmp/x.json: passable, fewest taps 12, narrowest window 9.3 frames, difficulty 28.2 (5.1 s)\n");
  EXPECT_TRUE(pass.ran);
  EXPECT_TRUE(pass.passable);
  EXPECT_EQ(pass.taps, 12);
  EXPECT_DOUBLE_EQ(pass.narrowestWindow, 9.3);

  MapVerdict fail = ParseCheckerLine("map /tmp/x.json: NOT passable: the ball never lands on a circle (0.4 s)\n");
  // Having run and being passable are separate answers: a failed map is still a verdict.
  EXPECT_TRUE(fail.ran);
  EXPECT_FALSE(fail.passable);
  // The reason is the text after the verdict, without the closing time in brackets.
  EXPECT_EQ(fail.why, "the ball never lands on a circle");
  EXPECT_NE(fail.Describe().find("NOT passable"), std::string::npos);

  // The last of these starts like a verdict but lacks the figures, so it counts as no verdict and
  // not as a pass.
  for (const std::string odd : {"", "segmentation fault\n", "map 1: passable\n"}) {
    MapVerdict v = ParseCheckerLine(odd);
    EXPECT_FALSE(v.ran) << odd;
    EXPECT_FALSE(v.passable) << odd;
    EXPECT_FALSE(v.why.empty()) << odd;
  }
}

// The checker program is handed the map as a file and its verdict line is read back; a stand-in
// program shows both ends of that.
TEST(MapCheck, TheCheckerProgramGetsTheMapAndItsLineIsTheVerdict) {
  testkit::TempDir dir;
  // The script copies its first argument aside, prints a verdict naming a reason, and exits with
  // 1. That status must not be mistaken for a checker that failed to run.
  dir.Write("checker.sh", "#!/bin/sh\ncp \"$1\" \"" + (dir / "seen.json").string() +
                              "\"\necho \"map $1: NOT passable: no way on from circle 2 (0.1 s)\"\nexit 1\n");
  // The script needs its execute bit to be started as a program.
  std::filesystem::permissions(dir / "checker.sh", std::filesystem::perms::owner_all);
  MapData map;
  map.mapId = 9;
  map.mobjList.push_back({});
  map.mobjList.back().typeName = "Ball";
  {
    testkit::ScopedEnv env("TANGENT_LEVEL_CHECKER", (dir / "checker.sh").c_str());
    MapVerdict v = CheckMap(map);
    EXPECT_TRUE(v.ran);
    EXPECT_FALSE(v.passable);
    EXPECT_EQ(v.why, "no way on from circle 2");
  }
  std::ifstream seen(dir / "seen.json");
  std::string text((std::istreambuf_iterator<char>(seen)), std::istreambuf_iterator<char>());
  // The copy shows the file's exact contents: the map's JSON with one newline after it.
  EXPECT_EQ(text, MapToJson(map) + "\n");

  // Points at a path where nothing exists, so the result has to say the checker was not found
  // instead of giving a verdict.
  testkit::ScopedEnv missing("TANGENT_LEVEL_CHECKER", (dir / "no-such-program").c_str());
  MapVerdict v = CheckMap(map);
  EXPECT_FALSE(v.ran);
  EXPECT_NE(v.why.find("not found"), std::string::npos) << v.why;
}

}  // namespace
}  // namespace tangent
