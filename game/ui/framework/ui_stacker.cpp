/*
 * Derives what the player sees from the order of the UI root's children, where a higher index lies
 * further in front. The walks here start at the last child and pick windows by the interface they
 * implement. Opening or closing a window, or changing the UI state, leads to UpdateActiveState,
 * which names the screen and reports a changed name. Without a UI root the walks do nothing or
 * give a neutral answer.
 */
#include "game/ui/framework/ui_stacker.h"

#include <array>

#include "game/core/per_run.h"
#include "game/diagnostics/clog.h"
#include "game/services/third_sdk.h"
#include "game/ui/framework/window_extend.h"
#include "platform/core/log.h"
#include "platform/ui/groot.h"

namespace tangent {

namespace {
struct State {
  UI_STATE curState = UI_STATE::NONE;
  std::string curActiveState;
  std::map<WindowId, int> winPriority;
  std::function<void(const std::string&)> report;
};
PerRun<State> _state;
}  // namespace

std::string UIStateName(UI_STATE state) {
  static constexpr std::array<const char*, 11> kNames = {"NONE", "PRELOAD", "HOME", "SETTING", "DAILY", "STATIC",
                                                         "GAME", "PACK", "PICTURE", "FLIP", "PACK_DETAIL"};
  // The table follows the enum's order, so a new state needs its name at the same index. GAME is 6
  // and gives "GAME"; a value of 11 would give "11".
  auto i = static_cast<std::size_t>(state);
  return i < kNames.size() ? kNames[i] : std::to_string(i);
}

void UIStacker::UpdateUIState(UI_STATE state) {
  _state.get().curState = state;
  plat::Log::Info("_curState: " + UIStateName(state));
  UpdateActiveState();
}

void UIStacker::UpdateActiveState() {
  State& s = _state.get();
  std::string name;
  // The topmost visible window decides. If it is not a WindowExtend, the UI state names the
  // screen, even with a WindowExtend further down.
  if (auto* top = dynamic_cast<WindowExtend*>(GRootTopVisibleWin())) name = "WIN_" + WindowIdName(top->windowId());
  else name = "STATE_" + UIStateName(s.curState);
  if (name == s.curActiveState) return;
  // Stored before reporting, so a report hook that asks for the current screen reads the new name.
  s.curActiveState = name;
  if (s.report) s.report(name);
  else ThirdSdk::ThirdSDK::inst().SetAnalyticsCurrentScreen(name, name);
  CLog::Log("CurrentScene : [" + name + "]");
}

void UIStacker::OcclusionFullWinUpdate(bool hiddenAll) {
  plat::ui::GRoot* root = plat::ui::GRoot::Find();
  if (!root) return;
  bool shown = false;
  for (int i = root->numChildren() - 1; i >= 0; --i) {
    auto* win = dynamic_cast<IOcclusionFullWin*>(root->GetChildAt(i));
    if (!win) continue;
    if (hiddenAll) {
      win->OnOcclusUpdate(false);
      continue;
    }
    // A closing window gets no call and does not count as cover. With A, B and C from bottom to
    // top and C closing, B is shown and A hidden.
    if (win->IsOnClosing()) continue;
    win->OnOcclusUpdate(!shown);
    shown = true;
  }
}

void UIStacker::AdaptWinValidateSize() {
  plat::ui::GRoot* root = plat::ui::GRoot::Find();
  if (!root) return;
  for (int i = root->numChildren() - 1; i >= 0; --i)
    if (auto* win = dynamic_cast<IAdaptFullWin*>(root->GetChildAt(i))) win->ValidateSize();
}

plat::ui::Window* UIStacker::GRootTopVisibleWin() {
  plat::ui::GRoot* root = plat::ui::GRoot::Find();
  if (!root) return nullptr;
  for (int i = root->numChildren() - 1; i >= 0; --i)
    if (auto* win = dynamic_cast<plat::ui::Window*>(root->GetChildAt(i)); win && win->visible()) return win;
  return nullptr;
}

bool UIStacker::InGameUI() { return _state.get().curState == UI_STATE::GAME; }
std::string UIStacker::CurStateName() { return UIStateName(_state.get().curState); }
void UIStacker::InitWinPriority() { _state.get().winPriority = {{WindowId::RATE_US, 75}}; }

bool UIStacker::CanWinOpen(WindowId id) {
  const auto& priority = _state.get().winPriority;
  auto mine = priority.find(id);
  if (mine == priority.end()) return true;
  plat::ui::GRoot* root = plat::ui::GRoot::Find();
  if (!root) return true;
  for (int i = root->numChildren() - 1; i >= 0; --i) {
    auto* win = dynamic_cast<WindowExtend*>(root->GetChildAt(i));
    if (!win || !dynamic_cast<IWinPriority*>(win)) continue;
    // Both windows must be in the table, and a strictly higher number is needed to refuse: 80
    // blocks 75, another 75 does not.
    auto theirs = priority.find(win->windowId());
    if (theirs != priority.end() && theirs->second > mine->second) return false;
  }
  return true;
}

UI_STATE UIStacker::_curState() { return _state.get().curState; }
const std::string& UIStacker::_CurActiveState() { return _state.get().curActiveState; }
std::function<void(const std::string&)>& UIStacker::reportScreen() { return _state.get().report; }

}  // namespace tangent
