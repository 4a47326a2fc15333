/*
 * Turns each button of the lost screen into one call on the level controller. Giving up acts at
 * once, while revive and skip first send out a rewarded video and act only when its callback
 * reports a reward. The three click handlers share _videoOut and _gaveUp, so one pending choice
 * blocks the others, and _alive tells a late callback whether the window still stands.
 */
#include "game/ui/windows/lost_window.h"

#include <memory>
#include <string>

#include "game/ads/ad_def.h"
#include "game/ads/ad_labor.h"
#include "game/ads/ad_trader.h"
#include "game/audio/sound_tool.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/game_config.h"
#include "game/localisation/game_text.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/gtween.h"

namespace tangent {

void LostWindow::InitControl() {
  if (!uiPanel) return;
  if (uiPanel->btnNo) uiPanel->btnNo->onClick.Add([this](plat::ui::EventContext&) { OnClickNo(); });
  for (auto* revive : {uiPanel->btnVideo, uiPanel->btnVideoRight})
    if (revive) revive->onClick.Add([this](plat::ui::EventContext&) { OnClickRevive(); });
  if (uiPanel->btnSkip) uiPanel->btnSkip->onClick.Add([this](plat::ui::EventContext&) { OnClickSkip(); });

  const Fight* fight = Fight::Instance();
  const bool usedRevive = fight && fight->IsEverUseReviveAD();
  if (uiPanel->btnSkip) uiPanel->btnSkip->SetVisible(usedRevive);
  if (uiPanel->btnVideoRight) uiPanel->btnVideoRight->SetVisible(usedRevive);
  // Hidden only when the right-hand button exists and shows, so a layout without that button keeps
  // the centred one even after a revive was used.
  if (uiPanel->btnVideo) uiPanel->btnVideo->SetVisible(!(uiPanel->btnVideoRight && uiPanel->btnVideoRight->visible()));

  const std::string lives = "+" + std::to_string(GameConfig::REWAD_ADD_LIFE);
  for (auto* revive : {uiPanel->btnVideo, uiPanel->btnVideoRight})
    if (revive)
      if (auto* txt = revive->GetChild<plat::ui::GTextField>("txtLife")) txt->SetText(lives);
  if (uiPanel->btnSkip)
    if (auto* txt = uiPanel->btnSkip->GetChild<plat::ui::GTextField>("txtSkip")) txt->SetText(GameText::UI_8());
  if (uiPanel->lblLost) uiPanel->lblLost->SetText(GameText::UI_1());
}

void LostWindow::OnShown() {
  GameWindow::OnShown();
  // Plays even when the player has already chosen: the delay is not tied to the window.
  plat::ui::GTween::DelayedCall(SETTLE_SOUND_DELAY)->OnComplete([] { SoundTool::inst().PlaySoundEffect("Sound/settleLose"); });
}

void LostWindow::OnClickNo() {
  if (_gaveUp || _videoOut) return;
  // Set before the ad and the level call and never cleared, so the choice stays final while the
  // window plays its exit.
  _gaveUp = true;
  SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  Ad::AdLabor::ShowInsertAD();
  if (Fight* fight = Fight::Instance()) fight->OnGameOver();
  if (uiPanel && uiPanel->trnEnter) uiPanel->trnEnter->PlayReverse();
}

void LostWindow::OnClickRevive() {
  if (_gaveUp || _videoOut) return;
  _videoOut = true;
  // The callback captures a bare this, so it carries a weak reference too. Dispose drops the one
  // strong reference, after which expired() is true and no member is touched.
  std::weak_ptr<bool> alive = _alive;
  Ad::AdLabor::ShowVideoOrTip(Ad::AdSceneName::SCN_VIDEO_REVIVE, [this, alive](bool canReward) {
    if (alive.expired()) {
      // The window went while the video played (the level restarted): nothing to grant here.
      Ad::ADTrader::inst().Load(Ad::AdSceneName::SCN_VIDEO_REVIVE);
      return;
    }
    OnVideoReviveCallBack(canReward);
  });
}

void LostWindow::OnVideoReviveCallBack(bool canReward) {
  // Cleared with or without a reward, so a video closed early leaves the buttons usable.
  _videoOut = false;
  if (canReward)
    if (Fight* fight = Fight::Instance()) fight->OnVideoReviveClose(true);
  Ad::ADTrader::inst().Load(Ad::AdSceneName::SCN_VIDEO_REVIVE);
}

void LostWindow::OnClickSkip() {
  if (_gaveUp || _videoOut) return;
  _videoOut = true;
  std::weak_ptr<bool> alive = _alive;
  Ad::AdLabor::ShowVideoOrTip(Ad::AdSceneName::SCN_VIDEO_SKIP, [this, alive](bool canReward) {
    if (alive.expired()) {
      Ad::ADTrader::inst().Load(Ad::AdSceneName::SCN_VIDEO_SKIP);
      return;
    }
    OnVideoSkipCallBack(canReward);
  });
}

void LostWindow::OnVideoSkipCallBack(bool canReward) {
  _videoOut = false;
  if (canReward)
    if (Fight* fight = Fight::Instance()) fight->OnVideoSkipClose(true);
  // The level call above may close this window, so what follows it uses no member.
  Ad::ADTrader::inst().Load(Ad::AdSceneName::SCN_VIDEO_SKIP);
}

void LostWindow::Dispose() {
  _alive.reset();
  GameWindow::Dispose();
}

}  // namespace tangent
