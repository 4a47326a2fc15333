#pragma once
// Shown once the ball has passed the end line: its one button shows an interstitial where one
// is ready and starts the next level (the level's restart closes this window).
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_win.h"

namespace tangent {

class WinWindow : public GameWindow<UI::Win::UIWinFrame> {
 public:
  static constexpr float SETTLE_SOUND_DELAY = 0.9f;  // seconds after the window shows

  void onClicked();

 protected:
  void InitControl() override;
  void OnShown() override;

 private:
  bool _clicked = false;  // the next level has been asked for: a second tap does nothing
};

}  // namespace tangent
