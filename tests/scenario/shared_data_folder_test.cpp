// Two games started at once on one fresh data folder, as a player double-clicking the menu entry
// does: one plays and keeps its progress, the other says the folder is in use and ends; the
// store never falls back to memory and the log files hold one run only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/storage/preferences.h"
#include "testkit/game_process.h"
#include "testkit/testkit.h"

namespace {
namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SharedDataFolder, OfTwoGamesStartedAtOnceOnOneFolderOnePlaysAndTheOtherSaysWhy) {
  constexpr int kRounds = 5;
  int refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testkit::TempDir dir;
    const fs::path data = dir / "data";
    const std::array<int, 2> levels = {3, 4};
    auto args = [&](int level) {
      return std::vector<std::string>{"--headless", "--fixed-dt", "--debug", "--scene", "GameScen", "--level",
                                      std::to_string(level), "--max-frames", "120", "--data-dir", data.string()};
    };
    testkit::GameProcess first(args(levels[0]), dir / "first.txt");
    testkit::GameProcess second(args(levels[1]), dir / "second.txt");
    const std::array<testkit::GameExit, 2> exits = {first.Wait(), second.Wait()};

    std::vector<int> played;
    for (std::size_t i = 0; i < exits.size(); ++i) {
      const testkit::GameExit& e = exits[i];
      for (const std::string& line : e.stderrLines) {
        EXPECT_EQ(line.find("database is locked"), std::string::npos) << line;
        EXPECT_EQ(line.find("kept in memory"), std::string::npos) << line;
      }
      if (e.code == 0) {
        played.push_back(levels[i]);
        continue;
      }
      EXPECT_EQ(e.code, 1);
      ASSERT_FALSE(e.stderrLines.empty());
      EXPECT_EQ(e.stderrLines.back(), "tangent: Another game is using the data folder " + data.string() + "; close it first");
      ++refused;
    }
    ASSERT_FALSE(played.empty()) << "one of them plays";
    plat::Preferences store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite"));
    const int kept = store.GetInt("curLevel");
    EXPECT_TRUE(std::find(played.begin(), played.end(), kept) != played.end()) << "the level kept is " << kept;
    // Each run starts the log files afresh; two runs at once would write one file together.
    const std::string log = testkit::ReadFile(data / "GameLog.txt");
    EXPECT_EQ(Count(log, "UserDataMgr.init"), 1) << log.substr(0, 2000);
  }
  EXPECT_GT(refused, 0) << "in " << kRounds << " rounds the two games never met";
}

}  // namespace
