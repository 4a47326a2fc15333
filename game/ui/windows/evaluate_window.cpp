/*
 * Lets the player pick one to five stars by click or by drag, while a guide animation loops until
 * the first touch. Clicks and drags both store the choice in curClickStarNum and light the stars
 * up to it. Lifting the finger after a drag reveals the rate button, which leads to the store page
 * or the contact window. _done lets only one of rating and closing take effect.
 */
#include "game/ui/windows/evaluate_window.h"

#include "game/audio/sound_tool.h"
#include "game/localisation/game_text.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/app_tool.h"

namespace tangent {

namespace {
void Click() { SoundTool::inst().PlaySoundEffect("Sound/btnClick"); }
}  // namespace

void EvaluateWindow::InitControl() {
  if (!uiPanel) return;
  if (uiPanel->txtInfo) uiPanel->txtInfo->SetText(GameText::UI_4());
  // Missing stars stay in the list as null, so index i always means star i + 1.
  btnList = {uiPanel->btnStar1, uiPanel->btnStar2, uiPanel->btnStar3, uiPanel->btnStar4, uiPanel->btnStar5};
  for (int i = 0; i < 5; ++i)
    if (btnList[static_cast<std::size_t>(i)])
      btnList[static_cast<std::size_t>(i)]->onClick.Add([this, i](plat::ui::EventContext&) { OnClickStar(i + 1); });
  if (uiPanel->btnClose) uiPanel->btnClose->onClick.Add([this](plat::ui::EventContext&) { OnClickClose(); });
  btnInfo = dynamic_cast<UI::Home::UIButtonInfo*>(uiPanel->btnEvaluate);
  if (btnInfo) {
    btnInfo->SetTitle(GameText::UI_6());
    btnInfo->onClick.Add([this](plat::ui::EventContext&) { OnClickRateUs(); });
    btnInfo->SetVisible(false);
  }
  if (plat::ui::GButton* touch = uiPanel->btnTouchFrame) {
    touch->onTouchBegin.Add([this](plat::ui::EventContext&) { OnTouchBegin(); });
    touch->onTouchMove.Add([this](plat::ui::EventContext& ctx) { OnTouchMove(ctx.stagePosition.x); });
    touch->onTouchEnd.Add([this](plat::ui::EventContext&) { OnTouchEnd(); });
  }
}

void EvaluateWindow::OnShown() {
  GameWindow::OnShown();
  PlayAnimation(true);
}

void EvaluateWindow::PlayAnimation(bool play) {
  if (!uiPanel) return;
  // Set before Stop(), so a completion that still arrives finds false and does not replay.
  _guidePlaying = play;
  if (uiPanel->imgGudie) uiPanel->imgGudie->SetVisible(play);
  if (!uiPanel->trnGuide) return;
  if (!play) {
    uiPanel->trnGuide->Stop();
    return;
  }
  // Played again each time it completes, until stopped.
  auto loop = std::make_shared<std::function<void()>>();
  // The replay is held by this window alone: once the window is gone the lock fails first.
  *loop = [this, weakLoop = std::weak_ptr<std::function<void()>>(loop)] {
    // A strong pointer captured here would make the function own itself and never be freed. The
    // locked copy keeps it alive during Play().
    auto l = weakLoop.lock();
    if (!l || !_guidePlaying || isDisposed() || !uiPanel || !uiPanel->trnGuide) return;
    uiPanel->trnGuide->Play(*l);
  };
  // Without this the last owner would go when the method returns, and the guide would play only
  // once.
  _guideLoop = loop;
  uiPanel->trnGuide->Play(*loop);
}

void EvaluateWindow::SetStarImg(int n) {
  for (int i = 0; i < 5; ++i)
    if (auto* star = btnList[static_cast<std::size_t>(i)]) star->SetStarImg(i + 1 <= n);
}

void EvaluateWindow::OnClickStar(int starNum) {
  Click();
  PlayAnimation(false);
  curClickStarNum = starNum;
  SetStarImg(starNum);
}

void EvaluateWindow::OnTouchBegin() {
  PlayAnimation(false);
  SetStarImg(0);
}

void EvaluateWindow::OnTouchMove(float stageX) {
  int n = 0;
  for (int i = 0; i < 5; ++i) {
    auto* star = btnList[static_cast<std::size_t>(i)];
    if (!star) continue;
    // The finger's position in the stars' parent, where their x positions are.
    const float x = star->parent() ? star->parent()->GlobalToLocal({stageX, 0}).x : stageX;
    // The last star at or left of the finger wins. With stars at 0, 100, 200, 300 and 400, x = 250
    // gives 3; left of the first star gives 0.
    if (star->x() <= x) n = i + 1;
  }
  SetStarImg(n);
  isMove = true;
  curClickStarNum = n;
}

void EvaluateWindow::OnTouchEnd() {
  if (isMove && curClickStarNum > 0 && btnInfo) btnInfo->SetVisible(true);
}

void EvaluateWindow::OnClickRateUs() {
  Click();
  // Without a chosen star the click only makes its sound.
  if (curClickStarNum <= 0 || _done) return;
  _done = true;
  PlayAnimation(false);
  // Five stars open the store page; one to four open the contact window.
  if (curClickStarNum >= 5) AppTool::OpenScorePage();
  else WindowManager::Open(WindowId::CONTACT_US);
  Close();
}

void EvaluateWindow::OnClickClose() {
  Click();
  if (_done) return;
  _done = true;
  PlayAnimation(false);
  Close();
}

}  // namespace tangent
