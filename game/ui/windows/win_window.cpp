#include "game/ui/windows/win_window.h"

#include "game/ads/ad_labor.h"
#include "game/audio/sound_tool.h"
#include "game/gameplay/fight.h"
#include "game/localisation/game_text.h"
#include "platform/ui/gtween.h"

namespace tangent {

void WinWindow::InitControl() {
  if (!uiPanel) return;
  if (uiPanel->lblwin) uiPanel->lblwin->SetText(GameText::UI_0());
  if (uiPanel->btnPlayNext) uiPanel->btnPlayNext->onClick.Add([this](plat::ui::EventContext&) { onClicked(); });
}

void WinWindow::OnShown() {
  GameWindow::OnShown();
  // Plays even when the player has already moved on: the delay is not tied to the window.
  plat::ui::GTween::DelayedCall(SETTLE_SOUND_DELAY)->OnComplete([] { SoundTool::inst().PlaySoundEffect("Sound/settleWin"); });
}

void WinWindow::onClicked() {
  if (_clicked) return;
  _clicked = true;
  SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  Ad::AdLabor::ShowInsertAD();
  if (Fight* fight = Fight::Instance()) fight->PlayNextLevel();
  if (uiPanel && uiPanel->trnEnter) uiPanel->trnEnter->PlayReverse();
}

}  // namespace tangent
