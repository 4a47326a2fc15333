#pragma once
// The window classes of the registry table, one file pair per window.
#include "game/ui/framework/window_extend.h"
#include "game/ui/windows/contact_us_window.h"
#include "game/ui/windows/evaluate_window.h"
#include "game/ui/windows/game_window.h"
#include "game/ui/windows/info_tip_window.h"
#include "game/ui/windows/lost_window.h"
#include "game/ui/windows/main_home_window.h"
#include "game/ui/windows/preload_window.h"
#include "game/ui/windows/restart_window.h"
#include "game/ui/windows/setting_window.h"
#include "game/ui/windows/win_window.h"

namespace tangent {

// The holder of the banner strip: full screen, no modal layer, never occluded.
class FullBannerRootWindow : public WindowExtend {
 public:
  FullBannerRootWindow() {
    useModal = false;
    fitType = FitScreen::FullScreen;
  }
};

}  // namespace tangent
