#pragma once
// The persistent core component of the first scene. Every frame it advances the timers with
// the frame's game time and then steps its routines: the deferred-call pipeline's ticker and
// the asset manager's asynchronous loads.
//
// One instance lives for the whole process: the first core component to wake becomes
// Core::inst() and survives scene loads; a second one (a reloaded first scene) destroys its
// object and does nothing else.
#include "game/core/frame_routines.h"
#include "platform/scene/component.h"

namespace tangent {

class Core : public plat::Component {
 public:
  Core() : routines_("Core") {}

  // The live core component, or null.
  static Core* inst();

  // Starts a routine hosted by this component (see FrameRoutines).
  void StartRoutine(FrameStep step) { routines_.Start(std::move(step)); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  FrameRoutines routines_;
};

}  // namespace tangent
