#pragma once
// Deferred calls spread over frames, so heavy start-up work does not stall a frame.
//
// Once started, the pipeline takes one pass per frame on the core component (the first pass
// runs at once inside Init): it runs queued calls in the order they were pushed, each exactly
// once, until PROCESS_DUR_SEC of real time has passed since the pass began. At least one call
// runs in every pass that has any; the budget is tested only between calls, so one long call is
// never interrupted, and a call pushed by a call runs in the same pass if the budget allows.
//
// A call that throws ends that frame's pass with an error in the log; the calls after it wait
// for the next frame. The queue belongs to the engine run: calls still waiting when it ends are
// dropped, never run by the next run. Main thread only; no locks.
#include <cstddef>
#include <deque>
#include <functional>

namespace tangent {

class CodePipeline {
 public:
  static constexpr double PROCESS_DUR_SEC = 0.016;  // seconds of real time per frame

  // Starts the per-frame ticker on Core::inst(); does nothing if already started. Without a
  // core component it logs an error, starts nothing and returns false.
  static bool Init();
  // Appends a call. Safe before Init and from within a call.
  static void Push4Invoke(std::function<void()> callee);

  static bool hasInit();
  static std::size_t pending();

  // The core component that hosted the ticker is gone (the end of the run): the ticker stops
  // and pending calls are dropped; a later core may host a new start.
  static void OnCoreDestroyed();

 private:
  static void Pass();
};

}  // namespace tangent
