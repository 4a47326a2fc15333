/*
 * Turns game events into ad requests by scene name and passes them to ADTrader. Start-up loads the
 * first two scenes; after that, a show's callback loads its own scene again, which keeps the cycle
 * going. The flags and the last close time sit in one per-run record that callers can also write
 * through the reference accessors.
 */
#include "game/ads/ad_labor.h"

#include "game/ads/ad_agent.h"
#include "game/ads/ad_def.h"
#include "game/ads/ad_trader.h"
#include "game/ads/ad_windows.h"
#include "game/core/message.h"
#include "game/core/per_run.h"
#include "platform/app/time.h"

namespace tangent::Ad {
namespace {
struct LaborState {
  bool hasInit = false, gameOpBack = false;
  double lastVideoClose = 0;
};
PerRun<LaborState> _labor;
}  // namespace

bool& AdLabor::hasInit() { return _labor.get().hasInit; }
bool& AdLabor::_gameOpBack() { return _labor.get().gameOpBack; }
double& AdLabor::_lastVideoClose() { return _labor.get().lastVideoClose; }

void AdLabor::OnAppStartCheck() {
  ADTrader::inst().Load(AdSceneName::SCN_VIDEO_REVIVE);
  ADTrader::inst().Load(AdSceneName::SCN_INSERT_GAME_START);
}

// One call either shows or loads: when nothing is ready it shows nothing, and the ad it asks for
// waits for a later call.
void AdLabor::ShowInsertAD() {
  ADTrader& trader = ADTrader::inst();
  if (trader.IsAvaiable(AdSceneName::SCN_INSERT_GAME_START)) trader.Show(AdSceneName::SCN_INSERT_GAME_START, [] { OnHintClose(); });
  else trader.Load(AdSceneName::SCN_INSERT_GAME_START);
}

void AdLabor::OnHintClose() { ADTrader::inst().Load(AdSceneName::SCN_INSERT_GAME_START); }

void AdLabor::OnVideoStateChange(bool avaiable) { Message::Send(MsgType::AD_VIDEO_STATE_CHANGE, avaiable); }

void AdLabor::GameStartCheck(int name) {
  // Without an agent the name is dropped.
  if (AdAgent* agent = AdAgent::Find()) agent->lastJoinGame = name;
}

void AdLabor::MayCauseGameBack() { _labor.get().gameOpBack = true; }

void AdLabor::OnVideoClose() { _labor.get().lastVideoClose = plat::Time::realtimeSinceStartup(); }

void AdLabor::ShowVideoOrTip(const std::string& sceneName, std::function<void(bool)> done) {
  ADTrader& trader = ADTrader::inst();
  if (!trader.IsAvaiable(sceneName)) {
    trader.Load(sceneName);
    AdWindows::OpenNoAdTip();
  }
  // The scene name is captured by value because the callback can run after the caller's string is
  // gone.
  trader.ShowVideo(sceneName, [sceneName, done = std::move(done)](bool reward) {
    OnVideoClose();
    // An empty done is allowed; calling it unchecked would throw.
    if (done) done(reward);
    // The next video is asked for at once, so it is ready by the next chance.
    ADTrader::inst().Load(sceneName);
  });
}

}  // namespace tangent::Ad
