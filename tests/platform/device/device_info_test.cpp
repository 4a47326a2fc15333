/*
 * Checks the facts the platform layer reports about the machine it runs on, and the quality levels
 * a game steps through. The application facts belong to the whole process and feed the unique
 * identifier, so the test that changes them puts the saved copy back. The display test starts with
 * SDL video down, reads the fallback values, then brings video up and reads real ones, and it
 * shuts video down again at the end. The quality test collects change notices and log warnings in
 * local lists and compares them with the exact sequence expected.
 */
#include "platform/device/device_info.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/device/quality_settings.h"
#include "platform/core/log.h"

namespace plat {
namespace {

// An empty string passes too, because nothing outside the set is found; the size check of 64
// beside its use rules that case out.
bool IsLowerHex(const std::string& s) { return s.find_first_not_of("0123456789abcdef") == std::string::npos; }

TEST(DeviceInfo, IdentifierIsStableHexAndHidesTheMachineId) {
  const std::string machine = "0123456789abcdef0123456789abcdef";
  std::string id = Device::IdentifierFrom(machine, "com.tangent.game");
  EXPECT_EQ(id.size(), 64u);
  EXPECT_TRUE(IsLowerHex(id)) << id;
  EXPECT_EQ(id, Device::IdentifierFrom(machine, "com.tangent.game"));
  EXPECT_EQ(id.find(machine), std::string::npos);
  EXPECT_NE(id, Device::IdentifierFrom(machine, "com.other.game")) << "each application gets its own";
  EXPECT_NE(id, Device::IdentifierFrom("1" + machine, "com.tangent.game"));
  // Both pairs join to "abc", so plain concatenation of machine and application would give equal
  // results. The boundary between the two inputs has to count.
  EXPECT_NE(Device::IdentifierFrom("ab", "c"), Device::IdentifierFrom("a", "bc"));
}

TEST(DeviceInfo, DeviceIdentifierFollowsTheApplicationAndNeverShowsTheRawId) {
  // The copy is needed for the restore below; without it, later tests would compute identifiers
  // for the wrong application.
  ApplicationFacts saved = Device::Application();
  std::string first = Device::UniqueIdentifier();
  EXPECT_EQ(first, Device::UniqueIdentifier());
  EXPECT_EQ(first.size(), 64u);
  std::ifstream file("/etc/machine-id");
  std::string raw;
  // The file may be absent or empty. An empty string is found at position 0 of every string, so
  // the check would then fail for no reason.
  if (std::getline(file, raw) && !raw.empty()) {
    EXPECT_EQ(first.find(raw), std::string::npos);
  }

  ApplicationFacts other = saved;
  other.identifier = "com.example.elsewhere";
  Device::SetApplication(other);
  EXPECT_NE(Device::UniqueIdentifier(), first);
  EXPECT_EQ(Device::Application().identifier, "com.example.elsewhere");
  Device::SetApplication(saved);
  EXPECT_EQ(Device::UniqueIdentifier(), first);
}

TEST(DeviceInfo, MachineFactsAreFilledIn) {
  EXPECT_NE(Device::OperatingSystem().find("Linux"), std::string::npos) << Device::OperatingSystem();
  EXPECT_GT(Device::SystemMemoryMB(), 0);
  EXPECT_GE(Device::ProcessorCount(), 1);
  EXPECT_FALSE(Device::ProcessorType().empty());
  EXPECT_FALSE(Device::Model().empty());
  EXPECT_FALSE(Device::Name().empty());
  EXPECT_STREQ(DeviceTypeName(Device::Type()), "Desktop");
  EXPECT_EQ(Device::EngineName(), "SDL");
  const std::string version = Device::EngineVersion();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: major version 2, then two dots in all, as in 2.x.y.
  EXPECT_EQ(version.rfind("2.", 0), 0u) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

TEST(DeviceInfo, DisplayAndGraphicsAreSafeWithoutVideoAndReadTheDummyDriver) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // headless unless the runner chose otherwise
  // The fallback values below are expected only while video is down, so an earlier test that left
  // it running has to stop this one here.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  DisplayFacts none = Device::Display();
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.dpi, 96.0f);
  GraphicsFacts noRenderer = Device::Graphics();
  EXPECT_EQ(noRenderer.deviceName, "n/a");
  EXPECT_EQ(noRenderer.deviceType, "n/a");

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("device", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  DisplayFacts shown = Device::Display(window);
  EXPECT_GT(shown.width, 0);
  EXPECT_GT(shown.height, 0);
  EXPECT_GT(shown.dpi, 0.0f);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  GraphicsFacts software = Device::Graphics(renderer);
  EXPECT_EQ(software.deviceType, "Software");
  EXPECT_EQ(software.deviceName, "SDL software renderer");
  // Teardown runs in reverse order of creation, and the final quit balances the init above so that
  // SDL_WasInit reports 0 again.
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(QualitySettings, StepsThroughTheNamedLevelsAndRefusesOthers) {
  QualitySettings quality;
  EXPECT_EQ(QualitySettings::Names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  // A fresh object starts at the top, index 5 of 0 to 5.
  EXPECT_TRUE(quality.AtHighest());
  EXPECT_EQ(quality.LevelName(), "Ultra");

  std::vector<int> changes;
  // Expected to end as {4, 0}: one notice for the step from 5 to 4 and one for the jump to 0.
  // Steps past either end and setting the current level again add nothing.
  quality.onChanged.Add([&](int level) { changes.push_back(level); });
  quality.IncreaseLevel();  // already at the top
  quality.DecreaseLevel();
  EXPECT_EQ(quality.LevelName(), "Very High");
  quality.SetLevel(0);
  EXPECT_TRUE(quality.AtLowest());
  quality.DecreaseLevel();  // already at the bottom
  quality.SetLevel(0);      // no change, no notice

  std::vector<std::string> warnings;
  int subscription = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Warning) warnings.push_back(m);
  });
  // 6 is one past the last index and -1 is below the first. Each is refused with one warning and
  // leaves the level at 0, not clamped to the nearest end.
  quality.SetLevel(6);
  quality.SetLevel(-1);
  Log::Unsubscribe(subscription);
  EXPECT_EQ(quality.Level(), 0);
  EXPECT_EQ(changes, (std::vector<int>{4, 0}));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "@QualitySettings no quality level 6; levels are 0 to 5");
}

}  // namespace
}  // namespace plat
