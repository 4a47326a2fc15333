// The analytics report against what was played: a short soak plays the level checker's
// winning and losing routes through the first maps and into the map loop, with its deaths at
// circles it chooses, and the report made from the run's analytics events must give the same
// attempts, passes, revives, skips and deaths per circle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "testkit/testkit.h"
#include "tools/soak/soak_run.h"

namespace tangent::soak {
namespace {

// Three rounds of every plan, and past map 18 into the loop (levels 19 on play maps 6 on).
constexpr int kAttempts = 30;

std::filesystem::path Checkout() {
  const char* checkout = std::getenv("TANGENT_SOURCE_DIR");
  return checkout ? checkout : ".";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::map<std::string, int>& outcomes, const char* what) {
  auto it = outcomes.find(what);
  return it == outcomes.end() ? 0 : it->second;
}

TEST(AnalyticsReport, FiguresMatchWhatTheSoakPlayed) {
  const std::filesystem::path root = Checkout();
  Routes routes;
  std::string why;
  ASSERT_TRUE(ReadRoutes(root / "tools/soak/routes.json", root / "resources", routes, why)) << why << " (./dev soak writes them again)";
  testkit::TempDir dir;
  Options o;
  o.attempts = kAttempts;
  o.sampleEvery = 0;
  o.dataDir = dir / "player";
  const Report played = soak::Run(o, routes);
  ASSERT_TRUE(played.ok()) << played.failure;
  ASSERT_EQ(static_cast<int>(played.played.size()), kAttempts);
  ASSERT_GT(played.played.back().level, 18) << "the run reaches the map loop";

  const std::filesystem::path json = dir / "report.json", html = dir / "report.html";
  const std::string command = "'" + (root / "tools/analytics-report").string() + "' --json '" + json.string() + "' --html '" + html.string() +
                              "' '" + (dir / "player").string() + "' >'" + (dir / "report.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "report.log");
  const nlohmann::json report = nlohmann::json::parse(ReadAll(json));

  // The game starts the next attempt as the last one played ends: one more, unfinished.
  EXPECT_EQ(report["totals"]["attempts"], kAttempts + 1);
  std::map<int, std::pair<int, int>> perLevel, perMap;  // attempts, passes
  std::map<int, std::map<int, int>> deaths;             // map -> circle -> deaths
  for (const Played& p : played.played) {
    ++perLevel[p.level].first;
    ++perMap[p.map].first;
    perLevel[p.level].second += p.passed;
    perMap[p.map].second += p.passed;
    for (int circle : p.deaths) ++deaths[p.map][circle];
  }
  int unfinished = 0;
  for (const auto& level : report["levels"]) {
    const int n = level["level"];
    unfinished += level["unfinished"].get<int>();
    EXPECT_EQ(level["attempts"].get<int>() - level["unfinished"].get<int>(), perLevel[n].first) << "level " << n;
    EXPECT_EQ(level["passes"], perLevel[n].second) << "level " << n;
  }
  EXPECT_EQ(unfinished, 1);

  int mapsWithDeaths = 0;
  for (const auto& m : report["maps"]) {
    const int id = m["map_id"];
    const int extra = m["attempts"].get<int>() - perMap[id].first;
    EXPECT_TRUE(extra == 0 || extra == 1) << "map " << id << ": " << m["attempts"] << " attempts reported, " << perMap[id].first << " played";
    EXPECT_EQ(m["passes"], perMap[id].second) << "map " << id;
    std::map<int, int> reported;
    for (const auto& pair : m["deaths_per_circle"]) reported[pair[0].get<int>()] = pair[1].get<int>();
    EXPECT_EQ(reported, deaths[id]) << "deaths per circle of map " << id;
    if (!deaths[id].empty()) {
      ++mapsWithDeaths;
      auto worst = deaths[id].begin();
      for (auto it = deaths[id].begin(); it != deaths[id].end(); ++it)
        if (it->second > worst->second) worst = it;
      EXPECT_EQ(m["deadliest"]["circle"], worst->first) << "map " << id;
    }
  }
  EXPECT_GE(mapsWithDeaths, 6) << "the plan's deaths spread over the maps";

  const auto& rewarded = report["ads"]["rewarded"];
  const int revives = Count(played.outcomes, "revived") + Count(played.outcomes, "revived after a route missed");
  EXPECT_EQ(rewarded["revives"], revives);
  EXPECT_EQ(rewarded["revive_videos"], revives + Count(played.outcomes, "closed early"));
  EXPECT_EQ(rewarded["skips"], Count(played.outcomes, "skipped"));
  EXPECT_EQ(rewarded["skip_videos"], Count(played.outcomes, "skipped"));

  const std::string page = ReadAll(html);
  EXPECT_NE(page.find("data:image/png;base64,"), std::string::npos);
  EXPECT_EQ(page.find("src=\"http"), std::string::npos) << "the page needs nothing from outside";
}

}  // namespace
}  // namespace tangent::soak
