#include "game/ads/ad_agent.h"

#include <random>

#include "game/ads/ad_center.h"
#include "game/ads/ad_labor.h"
#include "game/ads/ad_shown_log.h"
#include "game/ads/ad_req_center.h"
#include "game/ads/ad_trader.h"
#include "game/ads/ad_util.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/services/analystics_util.h"
#include "game/services/rmt_cfg.h"
#include "game/services/third_sdk.h"
#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/probes.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent::Ad {
namespace {

constexpr const char* kUnitsProbe = "ads.units";
constexpr const char* kShownProbe = "ads.shown";

std::string UnitsJson() {
  std::string out = "[";
  for (const auto& [code, unit] : ADUnitBase::units()) {
    // The length is still 1 while only the bracket is written, so the first unit gets no comma;
    // with no units the result is "[]".
    if (out.size() > 1) out += ",";
    out += "{\"code\":" + plat::Probes::Quote(code) + ",\"key\":" + plat::Probes::Quote(unit->key()) + ",\"format\":" +
           plat::Probes::Quote(Name(unit->type())) + ",\"state\":" + plat::Probes::Quote(Name(unit->state())) + "}";
  }
  return out + "]";
}

// One in ten: the native-interstitial trap's draw (no unit of this game is a native interstitial).
bool NeedTrapNativeInterstitial() {
  // Each thread seeds its own generator once, on its first draw, so draws need no lock. The draw
  // lies in [0, 1): 0.07 gives true, 0.1 and above give false.
  static thread_local std::mt19937 random{std::random_device{}()};
  return std::uniform_real_distribution<double>(0, 1)(random) < 0.1;
}

}  // namespace

void AdAgent::Awake() {
  if (!IsCurrent()) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  plat::Probes::Register(kUnitsProbe, UnitsJson);
  plat::Probes::Register(kShownProbe, AdShownLog::Json);
}

void AdAgent::OnDestroy() {
  if (!IsCurrent()) return;
  Leave();
  plat::Probes::Unregister(kUnitsProbe);
  plat::Probes::Unregister(kShownProbe);
}

void AdAgent::Update() {
  ADUtil::OnUpdate(static_cast<float>(plat::Time::realtimeSinceStartup()));
  // The clock above runs even before InitAd, but the queue waits for it, since the layer's
  // callbacks are not set until then.
  if (_hasInit) AdReqCenter::inst().OnUpdate();
}

void AdAgent::InitAd() {
  if (_hasInit) return;
  plat::Engine* engine = plat::Engine::Current();
  const int width = engine ? engine->graphics().width() : 0, height = engine ? engine->graphics().height() : 0;
  ADUtil::Init(width, height, 160, ThirdSdk::ThirdSDK::inst().GetCurCountryCode(),
               [](std::function<void()> action) { MainThreadDispatcher::Enqueue(std::move(action)); }, nullptr,
               [](const std::string& e, const std::string& source, const std::string& unit, const std::string& reason, double loadSec,
                  std::int64_t game, std::int64_t fcnt, std::int64_t ftotal, const std::string& scene, const std::string& group,
                  std::int32_t adType, std::int32_t paidType, double paidValue) {
                 AnalysticsUtil::CollectAD(e, source, unit, reason, loadSec, game, fcnt, ftotal, scene, group, adType, paidType, paidValue);
               },
               [] { return AdAgent::Find() ? AdAgent::Find()->FetchNativeBannerHolder() : nullptr; }, 0, 160, false, nullptr);
  ADUtil::calleeShowOnce4DailySave() = [](const std::string&) {};
  ADUtil::calleeDailyShowCnt() = [](const std::string&) { return 0; };
  ADUtil::calleeVideoStateChange() = [](bool available) { AdLabor::OnVideoStateChange(available); };
  ADUtil::calleeNativeInterstitialTrap() = NeedTrapNativeInterstitial;
  ADUtil::calleeNativeInterstitialCatchOnce() = [] {};
  ADUtil::calleeLastGameName() = [] { return AdAgent::Find() ? AdAgent::Find()->FetchLastGameName() : 0; };
  ADTrader::inst().InitAd();
  _hasInit = true;
  DeployAd();
}

void AdAgent::DeployAd() {
  const std::string remote = RmtCfg::inst().AdCfgJsonStr();
  if (RmtCfgDef::AdCfgDefault().empty()) RmtCfgDef::InitDefault();
  const std::string& packaged = RmtCfgDef::AdCfgDefault();
  // A remote text equal to the packaged one skips this block, since the deploy at the end does the
  // same work.
  if (!remote.empty() && remote != packaged) {
    // A remote document that gives no scene at all is unusable: the packaged one stands in.
    if (ADTrader::inst().Deploy(remote) && !ADTrader::inst().cfgAd().scenes.empty()) return;
    plat::Log::Error("@AdAgent the remote ad configuration is unusable; the packaged one is deployed");
  }
  if (!ADTrader::inst().Deploy(packaged)) plat::Log::Error("@AdAgent no usable ad configuration: the game runs without ads");
}

void AdAgent::AppStart() {
  if (_isStart) return;
  AdLabor::OnAppStartCheck();
  // Set after the check, so isStart() still reads false while OnAppStartCheck runs.
  _isStart = true;
}

void AdAgent::CloseAllBanner() {
  ADUtil::CloseAllBanner();
  // The holder is not owned here; dropping the pointer makes the holder callback give null until
  // SetNativeBannerHolder is called again.
  _fbNativeBannerHolder = nullptr;
}

void AdAgent::CollectAdData(const std::string& strEvent, const std::string& source, const std::string& unit, const std::string& reason,
                            double loadSec, long long game, long long fcnt, long long ftotal) {
  plat::Log::Info("CollectAdData e: [" + strEvent + "] source : [" + source + "] uint:[" + unit + "] r: [" + reason + "] + loadSec : [" +
                  AnalysticsUtil::FormatNumber(loadSec) + "] game : [" + std::to_string(game) + "]");
}

}  // namespace tangent::Ad
