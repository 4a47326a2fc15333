#pragma once
// Thanks the player for rating and offers to write to the maker: the contact button opens the
// mail application with subject and device details filled in, and closes the window.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_contact_us.h"

namespace tangent {

class ContactUsWindow : public GameWindow<UI::ContactUs::UIContactUsFrame> {
 public:
  void OnClickedContactUs();
  void OnClickClose();

 protected:
  void InitControl() override;

 private:
  bool _done = false;  // the mail has gone out or the window closes
};

}  // namespace tangent
