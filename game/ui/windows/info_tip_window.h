#pragma once
// A tip over the game: by default that no ad can be fetched right now, opened when a rewarded
// video is not ready; opened with a text as its one value, that text (progress that could not be
// saved). Its close button closes it without a sound.
#include <any>
#include <string>
#include <vector>

#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_info_tip.h"

namespace tangent {

class InfoTipWindow : public GameWindow<UI::InfoTip::UIInfoTipFrame> {
 public:
  InfoTipWindow() = default;
  explicit InfoTipWindow(const std::vector<std::any>& values);

 protected:
  void InitControl() override;

 private:
  std::string _text;  // empty: the no-ad text
};

}  // namespace tangent
