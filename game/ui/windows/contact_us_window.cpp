/*
 * Fills the contact window with its texts and handlers; either button closes it, and the contact
 * button first opens the feedback mail. Both handlers share _done, so only the first click acts.
 */
#include "game/ui/windows/contact_us_window.h"

#include "game/audio/sound_tool.h"
#include "game/localisation/game_text.h"
#include "game/ui/generated/ui_home.h"
#include "game/ui/windows/app_tool.h"

namespace tangent {

void ContactUsWindow::InitControl() {
  if (!uiPanel) return;
  if (uiPanel->txtInfo) uiPanel->txtInfo->SetText(GameText::UI_5());
  if (auto* info = dynamic_cast<UI::Home::UIButtonInfo*>(uiPanel->btnContactUs)) info->SetTitle(GameText::UI_7());
  if (uiPanel->btnContactUs) uiPanel->btnContactUs->onClick.Add([this](plat::ui::EventContext&) { OnClickedContactUs(); });
  if (uiPanel->btnClose) uiPanel->btnClose->onClick.Add([this](plat::ui::EventContext&) { OnClickClose(); });
}

void ContactUsWindow::OnClickedContactUs() {
  SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  // The sound comes before this test, so a repeated click is still heard but sends no second mail.
  // The window closes even if no mail application opened.
  if (_done) return;
  _done = true;
  EmailTool::SendEmailCross(EmailTool::SUPPORT_ADDRESS, EmailTool::EmailSubject(), EmailTool::EmailBody());
  Close();
}

void ContactUsWindow::OnClickClose() {
  SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  if (_done) return;
  _done = true;
  Close();
}

}  // namespace tangent
