#pragma once
// Shown when the ball has run out of lives. Before the first revive of a level it offers one
// centred revive button; after it, a revive and a skip button side by side. Each shows its
// rewarded video (or the no-ad tip and a load when none is ready); a video watched to the end
// revives the ball or skips the level, and the level controller then closes this window. A
// video closed early changes nothing, so the player can choose again. "No" shows an
// interstitial where one is ready and replays the level.
#include "game/ui/windows/game_window.h"
#include "game/ui/generated/ui_lost.h"

namespace tangent {

class LostWindow : public GameWindow<UI::Lost::UILostFrame> {
 public:
  static constexpr float SETTLE_SOUND_DELAY = 0.9f;  // seconds after the window shows

  void OnClickNo();
  void OnClickRevive();
  void OnClickSkip();
  void OnVideoReviveCallBack(bool canReward);
  void OnVideoSkipCallBack(bool canReward);
  void Dispose() override;

 protected:
  void InitControl() override;
  void OnShown() override;

 private:
  // One choice at a time: while a video is out, or once the player gave up, taps do nothing.
  bool _videoOut = false;
  bool _gaveUp = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tangent
