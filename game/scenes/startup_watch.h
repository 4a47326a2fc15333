#pragma once
// StartupWatch: how long a run takes to put the home window on screen, said once per run in
// the log at info level, e.g.
//   "Start-up: home shown on frame 1, 52.4 ms after the engine started; longest start-up
//    frame 31.0 ms (frame 1)"
// The home window counts as shown on the first presented frame that draws it: opened, on the
// root and visible. A headless run draws only on request, so the watch asks for that one frame
// to be drawn offscreen: the figure covers drawing the home window in every run.
//
// The start-up frames are the frames up to and including that one, each measured as the
// engine's work on it (Engine::frameWorkSeconds: the sleep for the frame rate left out, the
// building of the first scene counted in the first). The line goes out when the home frame's
// work is known, at the start of the next frame, or when the run ends first.
//
// With TANGENT_TIMING set (the process benchmark sets it) two lines go to standard error
// beside main's timestamps: "timing: home-shown NS", the monotonic clock in nanoseconds when
// the home frame was presented, and "timing: longest-startup-frame-ns NS".
//
// The first scene adds it (Engine::module<StartupWatch>); it belongs to the engine run.
#include <chrono>

#include "platform/core/module.h"

namespace tangent {

class StartupWatch : public plat::Module {
 public:
  StartupWatch();
  ~StartupWatch() override;

  void BeginFrame() override;
  void AfterLateUpdate() override;
  void FramePresented() override;

  bool reported() const { return reported_; }

 private:
  using Clock = std::chrono::steady_clock;  // the engine's WorkClock
  // Takes the last finished frame's work into the longest, and reports once the home frame's
  // work is among them.
  void TakeFinishedFrame();
  void Report();

  int nextFrame_ = 0;                // the frame whose work finishes next
  int homeFrame_ = -1;               // the frame that presented the home window
  Clock::time_point startedAt_{}, homeAt_{};
  double longestSeconds_ = 0;
  int longestFrame_ = -1;
  bool reported_ = false;
};

}  // namespace tangent
