#pragma once
// The one way onto the main thread. Outside-service callbacks arrive on their own threads and
// hand their work to Enqueue; the dispatcher component runs everything queued once per frame,
// on the main thread, in the order it was queued.
//
// A step takes the queue under its lock and runs the calls with the lock released, so a producer
// on another thread never waits for a call to finish. Calls queued during the step, by a queued
// call or by another thread, run in the same step after those already taken. A call that throws
// ends the step with an error in the log; the rest of the queue waits for the next frame. The
// queue belongs to the engine run: calls still waiting when it ends are dropped, never run by the
// next run.
//
// The first dispatcher to wake is the one (it survives scene loads); another stays idle.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/run_instance.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/component.h"

namespace tangent {

class MainThreadDispatcher : public plat::Component, public plat::RunInstance<MainThreadDispatcher, plat::Rival::FirstStays> {
 public:
  // The live dispatcher; null, with an error saying that one must be added to the first scene,
  // when there is none.
  static MainThreadDispatcher* Instance();
  static bool Exists();

  // Any thread: runs `action` once on the main thread, in the dispatcher's next step.
  static void Enqueue(std::function<void()> action);
  // Any thread: starts a routine on the dispatcher component in its next step (its first step
  // runs there); from then on it goes on as routines do. The routine comes as the lambda that
  // makes it, which is kept alive with it, so its captures stay valid.
  template <class Fn>
    requires std::is_invocable_r_v<plat::Routine, Fn&>
  static void Enqueue(Fn routineMaker) {
    auto maker = std::make_shared<Fn>(std::move(routineMaker));
    Enqueue(std::function<void()>([maker] {
      if (MainThreadDispatcher* d = Instance()) plat::StartRoutine(*d, std::move(*maker));
    }));
  }

  // The per-frame step: runs everything queued before or during it.
  static void ExecuteQueued();
  static std::size_t QueuedCount();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tangent
