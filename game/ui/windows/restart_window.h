#pragma once
// The full-screen overlay a level opens as it starts: any tap closes it. Its empty areas let
// the tap through to the play area below, so the tap that closes it also starts the level.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_restart.h"

namespace tangent {

class ReStartWindow : public GameWindow<UI::Restart::UIRestartFrame> {
 public:
  ReStartWindow() { opaque = false; }
  void onClicked();
  void OnUpdate() override;

 protected:
  void InitControl() override;
  void OnShown() override;

 private:
  bool _adUpLastFrame = false;  // a full-screen ad was up at the last update
};

}  // namespace tangent
