#pragma once
// The title screen: play loads the gameplay scene (once, however often it is tapped), the
// settings button opens the settings window by itself.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_home.h"

namespace tangent {

class MainHomeWindow : public GameWindow<UI::Home::UIMainHomeFrame> {
 public:
  static constexpr const char* GAME_SCENE = "GameScen";
  bool isClicked = false;

  void onClicked();

 protected:
  void InitControl() override;
};

}  // namespace tangent
