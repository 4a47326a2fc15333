/*
 * Checks the curve's rules and its chart on made-up verdicts. FairCurve gives eight maps that keep
 * every default rule; the tests bend one or two figures and compare the faults that come back. The
 * figures sit on a limit or just past it, so they pin down the thresholds as well as the wording.
 */
#include "tools/level_checker/curve.h"

#include <filesystem>
#include <string>

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/util/image_file.h"
#include "testkit/testkit.h"

namespace tangent::checker {
namespace {

MapVerdict Fair(int map, double difficulty) {
  MapVerdict v;
  v.map = map;
  v.passable = true;
  v.taps = 10;
  v.narrowestWindow = 6;
  v.difficulty = difficulty;
  v.seconds = 30;
  return v;
}

std::vector<MapVerdict> FairCurve() {
  std::vector<MapVerdict> maps;
  // Difficulties run 10, 20, ... 80. Index i holds map i + 1, so maps[4] is the last early map and
  // maps[5] the first held to the later floor.
  for (int n = 1; n <= 8; ++n) maps.push_back(Fair(n, 10.0 * n));
  return maps;
}

TEST(CurveFaults, AFairCurveHasNone) {
  auto maps = FairCurve();
  maps[3].difficulty = maps[2].difficulty;  // level with the map before is no fall
  EXPECT_TRUE(CurveFaults(maps).empty());
}

TEST(CurveFaults, EachBrokenRuleNamesItsMap) {
  struct Case {
    const char* what;
    void (*breakIt)(std::vector<MapVerdict>&);
    std::string fault;
  };
  // Each change breaks a single rule: 4.5 frames is too narrow for map 5 but would do for map 6,
  // and 59.5 is below map 6's 60 while map 8's 80 still rises.
  const Case cases[] = {
      {"not passable", [](auto& m) { m[4].passable = false, m[4].why = "no way on"; }, "map 5: not passable: no way on"},
      {"early window", [](auto& m) { m[4].narrowestWindow = 4.5; }, "map 5: narrowest window 4.5 frames is under 5"},
      {"late window", [](auto& m) { m[5].narrowestWindow = 3.9; }, "map 6: narrowest window 3.9 frames is under 4"},
      {"too short", [](auto& m) { m[0].seconds = 14.9; }, "map 1: lasts 14.9 s on the easiest route, outside 15-60 s"},
      {"too long", [](auto& m) { m[7].seconds = 60.5; }, "map 8: lasts 60.5 s on the easiest route, outside 15-60 s"},
      {"dip", [](auto& m) { m[6].difficulty = 59.5; }, "map 7: difficulty 59.5 falls below map 6's 60.0"},
  };
  for (const Case& c : cases) {
    auto maps = FairCurve();
    c.breakIt(maps);
    // Comparing whole vectors also shows that no second fault came with the expected one.
    EXPECT_EQ(CurveFaults(maps), std::vector<std::string>{c.fault}) << c.what;
  }
}

TEST(CurveFaults, ALateWindowOfFourAndAnEarlyOfFivePass) {
  auto maps = FairCurve();
  maps[4].narrowestWindow = 5;
  maps[5].narrowestWindow = 4;
  EXPECT_TRUE(CurveFaults(maps).empty());
}

TEST(CurveFaults, AMapAfterAnUnpassableOneIsNotHeldToItsFigures) {
  auto maps = FairCurve();
  maps[2].passable = false;
  maps[2].difficulty = 500;
  // The one fault is map 3's own: map 4's 40 is not compared with the 500.
  EXPECT_EQ(CurveFaults(maps).size(), 1u);
}

TEST(CurveChart, WritesAPngOfTheChartsSize) {
  testkit::TempDir dir;
  const std::string path = (dir.path() / "curve.png").string();
  auto maps = FairCurve();
  maps[6].difficulty = 1;  // a red bar
  std::string why;
  ASSERT_TRUE(WriteCurveChart(maps, {}, path, why)) << why;
  const std::string bytes = testkit::ReadFile(path);
  // Decoding the file again shows it is a readable image, not just that something was written.
  SDL_Surface* png = plat::ImageFile::Decode(bytes.data(), bytes.size(), why);
  ASSERT_NE(png, nullptr) << why;
  EXPECT_EQ(png->w, 1200);
  EXPECT_EQ(png->h, 640);
  SDL_FreeSurface(png);
}

TEST(CurveChart, RefusesAnUnwritablePath) {
  std::string why;
  EXPECT_FALSE(WriteCurveChart(FairCurve(), {}, "/nonexistent-folder/curve.png", why));
  EXPECT_NE(why.find("/nonexistent-folder/curve.png"), std::string::npos);
}

}  // namespace
}  // namespace tangent::checker
