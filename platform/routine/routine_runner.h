#pragma once
// The routine runner: the engine module that steps every started routine once per frame,
// after Update and before the tweens (AfterUpdate, order 100).
//
// A routine belongs to the component it was started on. As in any engine, it stops for good
// when that component is destroyed (at once when the scene takes it down, and on the next
// step after Destroy was asked) or when its object is found inactive on a step; it is never
// resumed after that. Disabling the component alone does not stop it. The scene tells no one
// when an object is switched off, so an object switched off and on again between two steps
// keeps its routines.
//
// StartRoutine runs the routine's first step at once, inside the call, up to its first wait
// (the engine convention): code before the first co_await has run when StartRoutine returns.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/handle.h"
#include "platform/routine/routine.h"

namespace plat {

class Component;

namespace detail {
struct RoutineEntry;
}  // namespace detail

// Refers to a started routine; reads as not running once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  // Stops the routine; its frame (and its locals) are destroyed at once, or, asked from inside
  // the routine's own step, at its next wait.
  void Stop();

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<detail::RoutineEntry> entry_;
};

class RoutineRunner : public Module {
 public:
  RoutineRunner();
  ~RoutineRunner() override;
  int order() const override { return 100; }
  void AfterUpdate() override;

  // The runner of the running engine (created on first use); null without an engine.
  static RoutineRunner* Find();

  // keep (may be null) is released after the routine's frame is destroyed.
  RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> keep = nullptr);
  void Stop(detail::RoutineEntry& entry);
  // Stops every routine of the component; returns how many.
  int StopAll(const Component& owner);
  // Routines still running (of one component, or of all when owner is null).
  int RunningCount(const Component* owner = nullptr) const;

 private:
  void Step(detail::RoutineEntry& entry);
  void Finish(detail::RoutineEntry& entry);

  std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
};

// Starts a routine on a component; refused (with an error logged, the routine dropped) when
// the component is being destroyed or its object is inactive.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// Starts the routine that fn() makes, keeping fn (a lambda and its captures) alive with it.
template <class Fn>
  requires std::is_invocable_r_v<Routine, Fn&>
RoutineHandle StartRoutine(Component& owner, Fn fn) {
  auto kept = std::make_shared<Fn>(std::move(fn));
  Routine routine = (*kept)();
  RoutineRunner* runner = RoutineRunner::Find();
  if (!runner) return {};
  return runner->Start(owner, std::move(routine), std::move(kept));
}
int StopRoutines(const Component& owner);

}  // namespace plat
