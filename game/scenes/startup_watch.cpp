/*
 * Times the start of a run through the engine's frame hooks. BeginFrame folds the previous frame's
 * work into a running longest, FramePresented notes the first frame that shows the home window,
 * and the report follows once that frame's work has been folded in. homeFrame_ stays -1 until the
 * window is seen, and reported_ ends the measuring after one report.
 */
#include "game/scenes/startup_watch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ui/framework/window_extend.h"
#include "game/ui/framework/window_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace tangent {
namespace {

bool HomeOnScreen() {
  if (!WindowManager::IsOpened(WindowId::MainHome)) return false;
  auto home = WindowManager::GetWindow(WindowId::MainHome);
  return home && home->isShowing() && home->visible();
}

void PrintTiming(const char* what, long long value) {
  if (std::getenv("TANGENT_TIMING")) std::fprintf(stderr, "timing: %s %lld\n", what, value);
}

std::string Ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
  return text;
}

}  // namespace

StartupWatch::StartupWatch() = default;

StartupWatch::~StartupWatch() {
  // The run ended on the home frame itself: its work is the engine's last figure.
  if (homeFrame_ >= 0 && !reported_) TakeFinishedFrame();
}

void StartupWatch::BeginFrame() {
  if (!reported_) TakeFinishedFrame();
}

// Requests stop once FramePresented has set homeFrame_, so the watch causes no further headless
// drawing.
void StartupWatch::AfterLateUpdate() {
  plat::Engine* engine = plat::Engine::Current();
  if (homeFrame_ < 0 && engine && engine->graphics().headless() && HomeOnScreen()) engine->RequestRender();
}

void StartupWatch::FramePresented() {
  // Only the first sighting is kept; later frames leave the recorded times alone.
  if (homeFrame_ >= 0 || !HomeOnScreen()) return;
  plat::Engine* engine = plat::Engine::Current();
  homeAt_ = Clock::now();
  startedAt_ = engine->startedAt();
  homeFrame_ = engine->time().frameCount;
  PrintTiming("home-shown", std::chrono::duration_cast<std::chrono::nanoseconds>(homeAt_.time_since_epoch()).count());
}

void StartupWatch::TakeFinishedFrame() {
  plat::Engine* engine = plat::Engine::Current();
  if (!engine) return;
  // Between frames (a test stepping, the run's end) the engine's frame counter already counts
  // the last finished frame; inside one it counts the frame under way.
  const int finished = engine->time().frameCount - 1;
  // BeginFrame and the destructor may both meet the same finished frame, and nextFrame_ lets it
  // count once. A counter of 0 gives finished = -1, which is below the initial 0, so nothing is
  // taken before a frame has ended.
  if (finished < nextFrame_) return;
  nextFrame_ = finished + 1;
  const double work = engine->frameWorkSeconds();
  // The test on longestFrame_ admits the first frame even if its work is 0. After that a tie keeps
  // the earlier frame.
  if (work > longestSeconds_ || longestFrame_ < 0) {
    longestSeconds_ = work;
    longestFrame_ = finished;
  }
  // If home was presented in frame 1, the next BeginFrame sees the counter at 2, finished is 1,
  // and the report goes out.
  if (homeFrame_ >= 0 && finished >= homeFrame_) Report();
}

void StartupWatch::Report() {
  reported_ = true;
  PrintTiming("longest-startup-frame-ns", static_cast<long long>(longestSeconds_ * 1e9));
  plat::Log::Info("Start-up: home shown on frame " + std::to_string(homeFrame_) + ", " +
                  Ms(std::chrono::duration<double>(homeAt_ - startedAt_).count()) + " after the engine started; longest start-up frame " +
                  Ms(longestSeconds_) + " (frame " + std::to_string(longestFrame_) + ")");
}

}  // namespace tangent
