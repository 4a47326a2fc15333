#pragma once
// Bookkeeping over the stack of windows on the UI root: which full-screen window shows
// (occlusion), the full-screen windows' size when the banner strip changes, and the name of
// the current screen for analytics ("WIN_LOST" while the lost window is the top visible window,
// "STATE_NONE" without one), reported to the SDK bridge once per change.
//
// State belongs to the engine run. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "game/ui/framework/window_id.h"

namespace plat::ui {
class Window;
}

namespace tangent {

enum class UI_STATE { NONE = 0, PRELOAD, HOME, SETTING, DAILY, STATIC, GAME, PACK, PICTURE, FLIP, PACK_DETAIL };
std::string UIStateName(UI_STATE state);

class UIStacker {
 public:
  static void OnWindowOpen() { UpdateActiveState(); }
  static void OnWindowClose() { UpdateActiveState(); }
  static void UpdateUIState(UI_STATE state);
  static void UpdateActiveState();
  static void OcclusionFullWinUpdate(bool hiddenAll);
  static void AdaptWinValidateSize();
  static plat::ui::Window* GRootTopVisibleWin();
  static bool InGameUI();
  static std::string CurStateName();
  static void InitWinPriority();
  static bool CanWinOpen(WindowId id);

  static UI_STATE _curState();
  static const std::string& _CurActiveState();
  // Where a changed screen name goes: the SDK bridge's current analytics screen unless a test
  // or tool puts its own here.
  static std::function<void(const std::string& screenName)>& reportScreen();
};

}  // namespace tangent
