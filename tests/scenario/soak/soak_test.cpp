// A short soak: a hundred level attempts in one game run, every way a level ends and round the
// map loop, run twice in this process. The full length with the memory curve is
// `./dev soak`; a sanitizer build's resident memory says little (its quarantine holds freed
// blocks), so here growth is judged by the scene's own objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameplay/game_config.h"
#include "testkit/testkit.h"
#include "tools/soak/soak_run.h"

namespace tangent::soak {
namespace {

constexpr int kAttempts = 100;

const Routes& TheRoutes() {
  // The checker's search takes minutes under the sanitizers; the routes kept beside the soak
  // serve while the maps are those they were found for.
  static const Routes routes = [] {
    const char* checkout = std::getenv("TANGENT_SOURCE_DIR");
    const std::filesystem::path root = checkout ? checkout : ".";
    Routes r;
    std::string why;
    if (!ReadRoutes(root / "tools/soak/routes.json", root / "resources", r, why)) {
      ADD_FAILURE() << why << " (./dev soak writes them again)";
      EXPECT_TRUE(FindRoutes(root / "resources", r, why)) << why;
    }
    return r;
  }();
  return routes;
}

// The first line where two dumps part, with its number.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
    if (!moreA && !moreB) return "(no line differs)";
    if (la != lb || moreA != moreB) return "line " + std::to_string(line) + ": " + (moreA ? la : "(end)") + "\n   against: " + (moreB ? lb : "(end)");
  }
}

Report Soak(const testkit::TempDir& dir, const std::string& name, int attempts) {
  Options o;
  o.attempts = attempts;
  o.sampleEvery = 25;
  o.dataDir = dir / name;
  return Run(o, TheRoutes());
}

TEST(Soak, TwoRunsPlayEveryEndingRoundTheLoopAndFinishInTheSameState) {
  testkit::TempDir dir;
  const Report normal = Soak(dir, "normal", 20);
  ASSERT_TRUE(normal.ok()) << normal.failure;
  const Report a = Soak(dir, "a", kAttempts);
  ASSERT_TRUE(a.ok()) << a.failure;
  const Report b = Soak(dir, "b", kAttempts);
  ASSERT_TRUE(b.ok()) << b.failure;

  EXPECT_EQ(a.attempts, kAttempts);
  // Every tenth attempt of each plan ending in the lost window, half of them passes.
  for (const char* ending : {"gave up", "revived", "skipped", "closed early"})
    EXPECT_GE(a.outcomes.count(ending) ? a.outcomes.at(ending) : 0, kAttempts / 10) << ending;
  EXPECT_GE(a.outcomes.at("passed"), kAttempts / 2);
  std::map<int, int> attemptsPerMap;
  for (const auto& [map, objects] : a.starts) ++attemptsPerMap[map];
  ASSERT_EQ(static_cast<int>(attemptsPerMap.size()), GameConfig::MAX_LOOP_STAGE) << "every packaged map is played";
  for (int map = GameConfig::MIN_LOOP_STAGE; map <= GameConfig::MAX_LOOP_STAGE; ++map)
    EXPECT_GE(attemptsPerMap[map], 2) << "map " << map << " comes round again in the loop";
  ObjectBound objects = JudgeObjects(a.starts);
  EXPECT_TRUE(objects.bounded) << "attempts began with up to " << objects.firstHalfMost << " scene objects in the first half, "
                               << objects.secondHalfMost << " in the second";

  EXPECT_EQ(NewWarnings(normal, a), std::vector<std::string>{}) << "warnings or errors a normal run does not log";
  ASSERT_FALSE(a.finalState.empty());
  EXPECT_TRUE(a.finalState == b.finalState) << "two runs of the same attempts end in different states:\n" << FirstDifference(a.finalState, b.finalState);
}

Sample At(int attempt, double mib) {
  Sample s;
  s.attempt = attempt;
  s.residentMiB = mib;
  return s;
}

TEST(Soak, FlatnessIsJudgedFromTheFirstWarmSample) {
  struct Case {
    const char* what;
    std::vector<Sample> curve;
    bool flat;
    int warmAttempt;
  };
  const Case cases[] = {
      {"start-up growth before warm, jitter after", {At(0, 20), At(500, 30), At(1000, 36), At(1500, 38.5), At(2000, 35)}, true, 1000},
      {"a slow rise past the noise", {At(0, 20), At(1000, 36), At(2000, 38), At(3000, 40.5)}, false, 1000},
      {"a rise that comes back down still failed once", {At(1000, 36), At(2000, 45), At(3000, 36)}, false, 1000},
      {"warm is the first sample at or after the warm-up", {At(0, 20), At(900, 30), At(1100, 40), At(2000, 41)}, true, 1100},
      {"one sample is too few to judge", {At(0, 20), At(1000, 36)}, false, 1000},
      {"no sample after warm-up", {At(0, 20), At(500, 30)}, false, 0},
  };
  for (const Case& c : cases) {
    Flatness f = JudgeFlatness(c.curve, 1000, 4);
    EXPECT_EQ(f.flat, c.flat) << c.what << ": " << f.why;
    if (c.flat) {
      EXPECT_EQ(f.warmAttempt, c.warmAttempt) << c.what;
    } else {
      EXPECT_FALSE(f.why.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace tangent::soak
