#pragma once
// The loading screen of the first scene. When it initialises it loads the interface language
// and drops stale UI packages; once shown it starts the outside services and opens the home
// window above itself, which then hides it.
//
// Its package's "Loading…" line pulses on its own (an endless transition), frame by frame,
// while the pipeline's start steps run, so the screen never looks frozen.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_preload.h"

namespace tangent {

class PreloadWindow : public GameWindow<UI::Preload::UIPreloadFrame> {
 protected:
  void InitControl() override;
  void OnShown() override;
};

}  // namespace tangent
