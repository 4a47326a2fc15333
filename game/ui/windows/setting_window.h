#pragma once
// The options screen: the sound-effects switch, the vibration switch (its image only), the
// interface language picked from an endlessly looping list whose middle row is the choice, a
// way to the rating window, and a close button that stores the language in the middle row.
// The stored language takes effect at the next start; scrolling alone changes nothing. While
// the middle row is another language than the one this run shows, a note under the list says
// so, in the language in use.
//
// A new instance is built on each open, so the choice starts empty: it is set 0.5 s after the
// window opens (when the list has moved to the language in use) or at the end of a scroll.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_setting.h"

namespace tangent {

class SettingWindow : public GameWindow<UI::Setting::UISettingFrame> {
 public:
  static constexpr int LANG_COUNT = 20;
  static constexpr float TO_USER_LANG_DELAY = 0.5f;  // seconds after init

  // Language code → display name, in list order.
  std::vector<std::pair<std::string, std::string>> langNameDict;
  plat::ui::GObject* curItem = nullptr;
  std::optional<std::string> curLangName;
  std::string curLang;

  void OnScrollToMidItem();
  void OnClickedSound();
  void OnClickedShake();
  void OnClickedClose();
  void OnClickEvaluate();
  void SwitchSoundImg();
  // The note under the list shows while the choice differs from the language in use.
  void ShowLangNote();

  // The code whose display name is curLangName, or "" for none.
  std::string getLangCode() const;
  // The list index of curLang, or 0 when it is not listed.
  int getLangIdx() const;
  void Dispose() override;

 protected:
  void InitControl() override;

 private:
  void InitLangNameDict();
  void RenderListItem(int index, plat::ui::GObject& row);
  void ToUserLangItem();
  // The switch image: the button's child 1 when it has the expected name.
  static plat::ui::GObject* SwitchImage(plat::ui::GComponent* button, const char* name);

  // Read by the delayed selection, which must do nothing once this window is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tangent
