#pragma once
// The window classes of the registry table. Each shows its package's content full screen with
// the common pattern (game_window.h); the screens give them their controls.
#include "game/ui/framework/window_extend.h"
#include "game/ui/generated/ui_contact_us.h"
#include "game/ui/generated/ui_evaluate.h"
#include "game/ui/generated/ui_home.h"
#include "game/ui/generated/ui_info_tip.h"
#include "game/ui/generated/ui_lost.h"
#include "game/ui/generated/ui_preload.h"
#include "game/ui/generated/ui_restart.h"
#include "game/ui/generated/ui_setting.h"
#include "game/ui/generated/ui_win.h"
#include "game/ui/windows/game_window.h"

namespace tangent {

// The holder of the banner strip: full screen, no modal layer, never occluded.
class FullBannerRootWindow : public WindowExtend {
 public:
  FullBannerRootWindow() {
    useModal = false;
    fitType = FitScreen::FullScreen;
  }
};

class PreloadWindow : public GameWindow<UI::Preload::UIPreloadFrame> {};
class MainHomeWindow : public GameWindow<UI::Home::UIMainHomeFrame> {};
class WinWindow : public GameWindow<UI::Win::UIWinFrame> {};
class LostWindow : public GameWindow<UI::Lost::UILostFrame> {};
class ReStartWindow : public GameWindow<UI::Restart::UIRestartFrame> {};
class SettingWindow : public GameWindow<UI::Setting::UISettingFrame> {};
class EvaluateWindow : public GameWindow<UI::Evaluate::UIEvaluateFrame> {};
class ContactUsWindow : public GameWindow<UI::ContactUs::UIContactUsFrame> {};
class InfoTipWindow : public GameWindow<UI::InfoTip::UIInfoTipFrame> {};

}  // namespace tangent
