#pragma once
// The preload component of the first scene. When it is created it prepares the window
// framework (the UI folder "UI/", the window registry and priorities, the game's markup
// parser), starts the deferred-call pipeline and queues the loading of the "Preload" and
// "Home" packages; once "Preload" is in, the preload window opens (after the banner holder
// when the banner is switched on) and leads on to the home window.
//
// The core component must already exist: without it the pipeline does not start, and the
// error says so.
#include "platform/scene/component.h"

namespace tangent {

class PreloadInit : public plat::Component {
 public:
  void Awake() override;

  // The deferred package loading (the pipeline's first call).
  static void LoadFirstPackages();
};

}  // namespace tangent
