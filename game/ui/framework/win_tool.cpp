/*
 * Fills WindowManager with the game's windows and wraps a few of its Open and Close calls.
 * RegisterWindows goes package by package, and InitWindowPackage runs the package's binder before
 * it registers the rows. It also adds a probe that shows the manager's lists as JSON. The per-run
 * flag keeps a second call from repeating any of this.
 */
#include "game/ui/framework/win_tool.h"

#include "game/core/per_run.h"
#include "game/ui/framework/ui_package_name.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/window_classes.h"
#include "platform/core/probes.h"

namespace tangent {

namespace {
struct State {
  bool registered = false;
};
PerRun<State> _state;
}  // namespace

void WinTool::InitWindowPackage(const BinderType& binderType, const std::string& packageName,
                                const std::vector<Window>& windowList) {
  // The binder runs first so that the generated classes are known before a window of the package
  // can be created. An empty binder is skipped, and the windows are still registered.
  if (binderType.fn) binderType.fn();
  for (const Window& w : windowList)
    WindowManager::Register(w.windowId, packageName, binderType, w.skinType, w.windowType, w.multiOpen);
}

namespace {
// Builds a JSON array of quoted window names, with a comma before each one but the first: a list
// holding LOST gives ["LOST"], an empty list gives [].
std::string IdList(const std::vector<WindowId>& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + plat::Probes::Quote(WindowIdName(ids[i]));
  return out + "]";
}
}  // namespace

void WinTool::RegisterWindows() {
  if (_state.get().registered) return;
  // Set before the work starts, so a nested call returns at once instead of registering twice.
  _state.get().registered = true;
  // The state dump's view of the windows: the manager's lists and the screen analytics saw last.
  plat::Probes::Register("windows", [] {
    // The lists are read when the dump is taken, not at registration; the lambda captures nothing.
    return "{\"opening\":" + IdList(WindowManager::_lstOpeningWindow()) +
           ",\"opened\":" + IdList(WindowManager::_lstOpenedWindow()) +
           ",\"closing\":" + IdList(WindowManager::_lstClosingWindow()) +
           ",\"screen\":" + plat::Probes::Quote(UIStacker::_CurActiveState()) + "}";
  });
  using namespace UI;
  // The rows below leave multiOpen out, so these windows are registered with it false.
  InitWindowPackage(BinderOf<Preload::PreloadBinder>(), UIPackageName::Preload,
                    {{WindowId::FULL_ROOT, SkinOf<Preload::UIFullBannerRootFrame>(), WindowOf<FullBannerRootWindow>()},
                     {WindowId::PRELOAD, SkinOf<Preload::UIPreloadFrame>(), WindowOf<PreloadWindow>()}});
  InitWindowPackage(BinderOf<Home::HomeBinder>(), UIPackageName::Home,
                    {{WindowId::MainHome, SkinOf<Home::UIMainHomeFrame>(), WindowOf<MainHomeWindow>()}});
  InitWindowPackage(BinderOf<Win::WinBinder>(), UIPackageName::Win,
                    {{WindowId::WIN, SkinOf<Win::UIWinFrame>(), WindowOf<WinWindow>()}});
  InitWindowPackage(BinderOf<Lost::LostBinder>(), UIPackageName::Lost,
                    {{WindowId::LOST, SkinOf<Lost::UILostFrame>(), WindowOf<LostWindow>()}});
  InitWindowPackage(BinderOf<Restart::RestartBinder>(), UIPackageName::Restart,
                    {{WindowId::RESTART, SkinOf<Restart::UIRestartFrame>(), WindowOf<ReStartWindow>()}});
  InitWindowPackage(BinderOf<Setting::SettingBinder>(), UIPackageName::Setting,
                    {{WindowId::SETTING, SkinOf<Setting::UISettingFrame>(), WindowOf<SettingWindow>()}});
  // The second argument has to be the package's file name, spelled differently from the binder's
  // namespace here, since WindowExtend::AttachInfo builds the window's resource from it.
  InitWindowPackage(BinderOf<Evaluate::EvaluateBinder>(), UIPackageName::Evalueate,
                    {{WindowId::EVALUATE, SkinOf<Evaluate::UIEvaluateFrame>(), WindowOf<EvaluateWindow>()}});
  InitWindowPackage(BinderOf<ContactUs::ContactUsBinder>(), UIPackageName::ContactUs,
                    {{WindowId::CONTACT_US, SkinOf<ContactUs::UIContactUsFrame>(), WindowOf<ContactUsWindow>()}});
  InitWindowPackage(BinderOf<InfoTip::InfoTipBinder>(), UIPackageName::InfoTip,
                    {{WindowId::INFO_TIP, SkinOf<InfoTip::UIInfoTipFrame>(), WindowOf<InfoTipWindow>()}});
}

void WinTool::ShowConfirm(const std::string& ubbContent, const std::string& title) {
  // The window receives its arguments by position and boxed type: content first, then title, both
  // std::string. A std::any_cast to another type, const char* included, fails.
  WindowManager::Open(WindowId::CONFIRM, {std::any(ubbContent), std::any(title)});
}
void WinTool::FlashTip(const std::string& htmlText) { WindowManager::Open(WindowId::FLASH_TIP, {std::any(htmlText)}); }
// Boxed as exactly std::function<void()>, which is the type the receiver has to cast to.
void WinTool::Blink(std::function<void()> onBlink) { WindowManager::Open(WindowId::WIN_SWEEP, {std::any(std::move(onBlink))}); }
void WinTool::BlockTouch(bool block) {
  if (block) WindowManager::Open(WindowId::TOUCH_BLOCK);
  else WindowManager::Close(WindowId::TOUCH_BLOCK, false);
}
void WinTool::ShowAsk(const std::string&, std::function<void()>, std::function<void()>) {}

bool WinTool::_isRegistered() { return _state.get().registered; }

}  // namespace tangent
