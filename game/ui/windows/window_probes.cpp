/*
 * Registers probes that describe the open windows as small JSON texts. Their lambdas capture
 * nothing and ask the window manager, the stacker and the sound tool at the moment of the call, so
 * a window may open or close between two dumps without leaving a stale pointer.
 */
#include "game/ui/windows/window_probes.h"

#include <string>

#include "game/audio/sound_tool.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/evaluate_window.h"
#include "game/ui/windows/setting_window.h"
#include "platform/core/probes.h"

namespace tangent::WindowProbes {

namespace {
std::string Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

void Register() {
  plat::Probes::Register("windows.opened", [] {
    std::string out = "[";
    // The text starts as one bracket, so a comma is added from the second id on.
    for (WindowId id : WindowManager::_lstOpenedWindow()) out += (out.size() > 1 ? "," : "") + plat::Probes::Quote(WindowIdName(id));
    return out + "]";
  });
  plat::Probes::Register("windows.top", [] {
    // The cast also yields null when the top object is no WindowExtend.
    auto* top = dynamic_cast<WindowExtend*>(UIStacker::GRootTopVisibleWin());
    return top ? plat::Probes::Quote(WindowIdName(top->windowId())) : std::string("null");
  });
  plat::Probes::Register("settings", [] {
    auto w = std::dynamic_pointer_cast<SettingWindow>(WindowManager::GetWindow(WindowId::SETTING));
    if (!w || !w->uiPanel) return std::string("null");
    // Child 1 is the place where SettingWindow::SwitchImage looks for the switch image.
    const plat::ui::GObject* noShake = w->uiPanel->btnShake ? w->uiPanel->btnShake->GetChildAt(1) : nullptr;
    return "{\"sfxMute\":" + Bool(SoundTool::inst().sfxMute()) + ",\"noShake\":" + Bool(noShake && noShake->visible()) +
           ",\"curLang\":" + plat::Probes::Quote(w->curLang) + "}";
  });
  plat::Probes::Register("rating", [] {
    auto w = std::dynamic_pointer_cast<EvaluateWindow>(WindowManager::GetWindow(WindowId::EVALUATE));
    if (!w) return std::string("null");
    return "{\"stars\":" + std::to_string(w->curClickStarNum) + ",\"rateShown\":" + Bool(w->btnInfo && w->btnInfo->visible()) + "}";
  });
}

}  // namespace tangent::WindowProbes
