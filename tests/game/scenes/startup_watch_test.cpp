// The first scene's watch on start-up: one line when the home window first reaches the screen,
// with the longest frame before it, and the stamps the process benchmark reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/scenes/startup_watch.h"
#include "game/ui/framework/window_manager.h"
#include "platform/app/engine.h"
#include "platform/app/graphics.h"
#include "platform/scene/scene.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

struct Line {
  int homeFrame = -1, longestFrame = -1;
  double longestMs = -1;
};

// The watch's lines among the info messages.
std::vector<Line> StartupLines(const testkit::LogRecorder& log) {
  static const std::regex form(R"(Start-up: home shown on frame (\d+), [0-9.]+ ms after the engine started; longest start-up frame ([0-9.]+) ms \(frame (\d+)\))");
  std::vector<Line> lines;
  for (const std::string& m : log.Of(plat::LogLevel::Info)) {
    std::smatch s;
    if (std::regex_match(m, s, form)) lines.push_back({std::stoi(s[1]), std::stoi(s[3]), std::stod(s[2])});
  }
  return lines;
}

// A headless run of the first scene, stepped by the test.
class StartupWatchTest : public ::testing::Test {
 protected:
  StartupWatchTest() : engine_(std::make_unique<testkit::GameEngine>()) {
    engine_->LoadScene("Launch");
  }
  // Steps until the home window is open; the frame that opened it.
  int StepUntilHomeOpens() {
    for (int i = 0; i < 600; ++i) {
      const int frame = engine_->time().frameCount;
      engine_->Step();
      if (WindowManager::IsOpened(WindowId::MainHome)) return frame;
    }
    return -1;
  }
  testkit::LogRecorder log_;  // outlives the engine: the run's last words are heard too
  std::unique_ptr<testkit::StandardEngine> engine_;
};

TEST_F(StartupWatchTest, SaysOnceWhichFrameFirstDrewTheHomeWindowAndDrawsItHeadlessToo) {
  const int home = StepUntilHomeOpens();
  ASSERT_GE(home, 0);
  // Headless frames are drawn only on request: the watch asked for the home frame.
  SDL_Surface* drawn = engine_->graphics().ReadPixels();
  ASSERT_NE(drawn, nullptr);
  bool anyPixel = false;
  const auto* bytes = static_cast<const unsigned char*>(drawn->pixels);
  for (int i = 0; i < drawn->pitch * drawn->h && !anyPixel; ++i) anyPixel = bytes[i] != 0;
  SDL_FreeSurface(drawn);
  EXPECT_TRUE(anyPixel) << "the home frame was drawn offscreen";

  EXPECT_TRUE(StartupLines(log_).empty()) << "the home frame's work is not known before it ends";
  for (int i = 0; i < 5; ++i) engine_->Step();
  const auto lines = StartupLines(log_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].homeFrame, home);
  EXPECT_LE(lines[0].longestFrame, home);
  EXPECT_TRUE(engine_->module<StartupWatch>().reported());
}

constexpr double kSlowMs = 100;  // spent by the slow component's start, spinning

struct SlowStart : plat::Component {
  void Start() override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(kSlowMs);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
};

TEST_F(StartupWatchTest, TheLongestFrameIsTheOneThatWorkedLongestUpToHome) {
  engine_->Step();  // the first scene is built at the end of this frame
  engine_->scene().CreateObject("slow").AddComponent<SlowStart>();
  const int home = StepUntilHomeOpens();
  ASSERT_GE(home, 1);
  engine_->Step();
  const auto lines = StartupLines(log_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].longestFrame, 1) << "the frame the slow component started in";
  EXPECT_GE(lines[0].longestMs, kSlowMs);
}

TEST_F(StartupWatchTest, ARunThatEndsOnTheHomeFrameStillSaysSoAndPrintsTheBenchmarksStamps) {
  testkit::ScopedEnv timing("TANGENT_TIMING", "1");
  ::testing::internal::CaptureStderr();
  const int home = StepUntilHomeOpens();
  engine_.reset();  // the run ends on the home frame: no further frame
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_GE(home, 0);
  const auto lines = StartupLines(log_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].homeFrame, home);
  EXPECT_TRUE(std::regex_search(err, std::regex(R"(timing: home-shown \d+\n)"))) << err;
  EXPECT_TRUE(std::regex_search(err, std::regex(R"(timing: longest-startup-frame-ns \d+\n)"))) << err;
}

}  // namespace
}  // namespace tangent
