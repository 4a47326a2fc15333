/*
 * Checks where OpenURL sends an address. While a UrlRecorder is alive it receives the addresses,
 * and nested recorders behave as a stack in which the innermost one listens. With no recorder, a
 * headless video driver makes OpenURL return false.
 */
#include "platform/device/url_opener.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace plat {
namespace {

TEST(UrlOpener, RecorderTakesEveryUrlAndRefusesEmptyOnes) {
  std::vector<std::string> warnings;
  int subscription = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Warning) warnings.push_back(m);
  });
  UrlRecorder recorder;
  EXPECT_TRUE(OpenURL("market://details?id=com.tangent.game"));
  EXPECT_TRUE(OpenURL("mailto:dev@example.com?subject=Tangent%20V1.0"));
  // Refused before it reaches the recorder, which is why the list below holds two entries and one
  // warning is logged.
  EXPECT_FALSE(OpenURL(""));
  Log::Unsubscribe(subscription);
  EXPECT_EQ(recorder.urls(),
            (std::vector<std::string>{"market://details?id=com.tangent.game", "mailto:dev@example.com?subject=Tangent%20V1.0"}));
  EXPECT_EQ(warnings, (std::vector<std::string>{"@OpenURL refused an empty URL"}));
}

TEST(UrlOpener, InnerRecorderHandsBackToTheOuterOne) {
  UrlRecorder outer;
  {
    // The inner scope matters: its end destroys this recorder, and the next URL must reach the
    // outer one alone.
    UrlRecorder inner;
    OpenURL("https://example.com/inner");
    EXPECT_EQ(inner.urls().size(), 1u);
  }
  OpenURL("https://example.com/outer");
  EXPECT_EQ(outer.urls(), (std::vector<std::string>{"https://example.com/outer"}));
}

TEST(UrlOpener, HeadlessRunsNeverHandUrlsToTheSystem) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // headless unless the runner chose otherwise
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::string driver = SDL_GetCurrentVideoDriver();
  // Must stop the test on a real driver, since no recorder is alive here and the call below could
  // open a browser.
  ASSERT_TRUE(driver == "dummy" || driver == "offscreen") << driver;
  EXPECT_FALSE(OpenURL("https://example.com/"));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace plat
