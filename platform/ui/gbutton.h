#pragma once
// GButton: a component that acts as a button. Its title goes to the child "title" (a text
// field), its icon to the child "icon" (a loader); its controller "button", when present,
// shows the page "down" while pressed or selected and "up" otherwise. A click plays the
// button's sound (or UIConfig::Get().buttonSound) and, in Check mode, toggles the selection.
#include <string>

#include "platform/ui/gcomponent.h"

namespace plat::ui {

enum class ButtonMode { Common, Check };

class GButton : public GComponent {
 public:
  GButton();

  ButtonMode mode = ButtonMode::Common;
  std::string sound;          // "" uses UIConfig::Get().buttonSound
  float soundVolume = -1;     // < 0 uses UIConfig::Get().buttonSoundVolume
  bool soundEnabled = true;   // this button's own switch

  const std::string& title() const { return title_; }
  void SetTitle(const std::string& title);
  const std::string& icon() const { return icon_; }
  void SetIcon(const std::string& url);
  bool selected() const { return selected_; }
  void SetSelected(bool selected);
  bool pressed() const { return pressed_; }

  void HandleTouchBegin(EventContext& ctx) override;
  void HandleTouchEnd(EventContext& ctx) override;
  void HandleClick(EventContext& ctx) override;
  // Links the title, icon and state to the children built from the package (the package
  // builder calls it before OnConstruct).
  void LinkChildren();

 private:
  void UpdateState();
  std::string title_, icon_;
  bool selected_ = false, pressed_ = false;
};

}  // namespace plat::ui
