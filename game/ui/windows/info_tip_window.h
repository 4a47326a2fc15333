#pragma once
// The tip that no ad can be fetched right now, opened when a rewarded video is not ready. Its
// close button closes it without a sound.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_info_tip.h"

namespace tangent {

class InfoTipWindow : public GameWindow<UI::InfoTip::UIInfoTipFrame> {
 protected:
  void InitControl() override;
};

}  // namespace tangent
