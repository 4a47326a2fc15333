/*
 * Polls three keys once per frame and sends each through the same AdLabor or ADTrader calls as the
 * game, so a key press exercises the real load and show path.
 */
#include "game/ads/ad_qa_keys.h"

#include <SDL.h>

#include "game/ads/ad_def.h"
#include "game/ads/ad_labor.h"
#include "game/ads/ad_trader.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace tangent::Ad {

void AdQaKeys::Update() {
  if (plat::Input::GetKeyDown(SDLK_F6)) AdLabor::ShowInsertAD();
  if (plat::Input::GetKeyDown(SDLK_F7))
    AdLabor::ShowVideoOrTip(AdSceneName::SCN_VIDEO_REVIVE, [](bool reward) {
      plat::Log::Info(std::string("@AdQaKeys revive video: reward ") + (reward ? "true" : "false"));
    });
  if (plat::Input::GetKeyDown(SDLK_F8)) {
    ADTrader& trader = ADTrader::inst();
    // ShowBanner acts only on banners already showing, so without an available one the key asks
    // for a load instead.
    if (trader.IsAvaiable(AdSceneName::SCN_BANNER)) trader.ShowBanner(AdSceneName::SCN_BANNER);
    else trader.Load(AdSceneName::SCN_BANNER);
  }
}

}  // namespace tangent::Ad
