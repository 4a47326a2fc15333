#pragma once
// Frame-stepped routines owned by a component: each is a step that runs once when started and
// then once per frame until it reports that it is done. (The engine has no routine runner of
// its own yet; when it gains one, the core component and the dispatcher can move onto it.)
//
// A routine started during a frame's pass, or earlier in the same frame, takes its next step
// on the following frame, so no routine steps twice in one frame. A step that throws ends its
// routine, with an error in the log; the other routines go on.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tangent {

// One step of a routine; true to run again on the next frame, false when done.
using FrameStep = std::function<bool()>;

// A routine handed over to be started elsewhere (MainThreadDispatcher::Enqueue); a distinct type
// so that it never mixes with a plain call.
struct Routine {
  FrameStep step;
};

class FrameRoutines {
 public:
  // `owner` names the component in log lines ("Core").
  explicit FrameRoutines(std::string owner) : owner_(std::move(owner)) {}

  // Runs the first step at once; the routine goes on if it asks to.
  void Start(FrameStep step);
  // One step of every routine started before this frame, in the order they were started.
  void Tick();
  void StopAll() { running_.clear(); }
  std::size_t running() const { return running_.size(); }

 private:
  struct Routine {
    FrameStep step;
    int startedFrame;
  };
  bool StepSafely(const FrameStep& step);

  std::string owner_;
  std::vector<Routine> running_;
};

}  // namespace tangent
