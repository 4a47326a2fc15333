#pragma once
// The persistent core component of the first scene. Every frame it advances the timers with the
// frame's game time; the routines it hosts (the deferred-call pipeline's ticker, the asset
// manager's asynchronous loads) step after Update, on the engine's routine runner.
//
// One instance lives for the whole engine run: the first core component becomes Core::inst()
// and survives scene loads; a second one (a reloaded first scene) destroys its object when it
// wakes and does nothing else.
#include <type_traits>
#include <utility>

#include "platform/core/run_instance.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/component.h"

namespace tangent {

class Core : public plat::Component, public plat::RunInstance<Core, plat::Rival::FirstStays> {
 public:
  static constexpr const char* kMissingMessage =
      "No core component: the first scene (Launch) adds it; a scene of its own adds one with AddComponent<tangent::Core>().";
  static Core& inst() { return Get(); }  // Find() for code that copes without one

  // Starts the routine that routineMaker() makes on this component (see plat::StartRoutine).
  template <class Fn>
    requires std::is_invocable_r_v<plat::Routine, Fn&>
  plat::RoutineHandle StartRoutine(Fn routineMaker) {
    return plat::StartRoutine(*this, std::move(routineMaker));
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tangent
