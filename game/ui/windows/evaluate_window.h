#pragma once
// The five-star rating prompt. A tap on a star lights the stars up to it; a drag across the
// touch area lights the stars left of the finger and, once it ends on at least one star,
// reveals the rate button. Rating with five stars opens the store page, with one to four the
// contact window; either way this window closes.
#include <array>
#include <functional>
#include <memory>

#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_evaluate.h"
#include "game/ui/generated/ui_home.h"

namespace tangent {

class EvaluateWindow : public GameWindow<UI::Evaluate::UIEvaluateFrame> {
 public:
  std::array<UI::Evaluate::UIButtonStar*, 5> btnList{};
  UI::Home::UIButtonInfo* btnInfo = nullptr;
  int curClickStarNum = 0;
  bool isMove = false;

  void SetStarImg(int n);
  void PlayAnimation(bool play);
  void OnClickStar(int starNum);
  void OnTouchBegin();
  void OnTouchMove(float stageX);
  void OnTouchEnd();
  void OnClickRateUs();
  void OnClickClose();

 protected:
  void InitControl() override;
  void OnShown() override;

 private:
  bool _guidePlaying = false;
  std::shared_ptr<std::function<void()>> _guideLoop;  // the hint's replay, held while the window lives
  bool _done = false;  // the rating has gone out or the window closes: buttons do nothing more
};

}  // namespace tangent
