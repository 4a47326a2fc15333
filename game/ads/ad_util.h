#pragma once
// The ad layer's static hub: the screen measures, the country, the ad clock and the game's
// callbacks, set once at start-up (Init) and read by the whole layer, plus the configuration
// helpers (name mapping, normalisation, load results). Everything here belongs to one engine run.
//
// The ad clock (realtimeSinceStartup) is seconds since start-up, set every frame by the agent;
// every time value of the layer is on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/ad_cfg.h"
#include "game/ads/ad_external_handle_def.h"

namespace tangent::Ad {

class ADUtil {
 public:
  using H = ADExternalHandleDef;
  static constexpr float FACEBOOK_ERROR_REQ_CD = 35;  // seconds
  static constexpr float DEFAULT_UNIT_LOAD_OVERTIME_SEC = 60;

  // A null collector logs a warning once per event and collects nothing; a null banner-holder
  // fetcher answers null.
  static void Init(int screenWidth, int screenHeight, float screenDpi, const std::string& countrycod, H::calleeMainThread threadMain,
                   H::calleeFetchMainCamera fetchMainCamera, H::calleeADDataCollect collector,
                   H::calleeFetchFbBannerHolder fbBannerFetcher, float screenCutoutSize, float standDpi, bool bannerCreateHide,
                   H::calleePipleInvoke pipelineInvoke);

  static int& ScreenWidth();
  static int& ScreenHeight();
  static float& ScreenDpi();
  static std::string& curCountryCode();
  static bool& BannerCreateHide();
  static float& realtimeSinceStartup();
  static float& STANDARD_DPI();
  static float& unitLoadOvertimeSec();
  static int _smartBannerFullWidthInDp();
  static int _ScreenWidthInDP();
  static int _ScreenHeightInDP();
  static int SmartBannerHeightInDp();
  static float _screenCutoutSize();

  static H::calleeADDataCollect& calleeADDataCollect();
  static H::calleeMainThread& calleeMainThread();
  static H::calleeVideoStateChange& calleeVideoStateChange();
  static H::calleeLastGameName& calleeLastGameName();
  static H::calleeFetchMainCamera& calleeFetchMainCamera();
  static H::calleePipleInvoke& calleePipleInvoke();
  static H::calleeDailyShowCnt& calleeDailyShowCnt();
  static H::calleeShowOnce4DailySave& calleeShowOnce4DailySave();
  static H::calleeNativeInterstitialTrap& calleeNativeInterstitialTrap();
  static H::calleeNativeInterstitialCatchOnce& calleeNativeInterstitialCatchOnce();
  static H::calleeFetchFbBannerHolder& calleeFetchFbBannerHolder();

  // The ad clock moves on; actions waiting for it (After) whose time has come run.
  static void OnUpdate(float secFromStar);
  // Runs `action` on the main thread at the first OnUpdate at or after now + `seconds`.
  static void After(float seconds, std::function<void()> action);
  // Hands `action` to the main thread (the start-up dispatcher unless Init gave another).
  static void PostMain(std::function<void()> action);
  // The hand-off itself, for callbacks that come back from other threads: taken on the main
  // thread, called from any.
  static H::calleeMainThread MainPoster();
  // The collector with the suppressing values for what is not given.
  static void Collect(const std::string& evt, const std::string& source, const std::string& unit, const std::string& reason = "",
                      double loadSec = -1, std::int64_t game = -1, const std::string& scene = "", const std::string& group = "",
                      std::int32_t adType = -1, std::int32_t paidType = 0, double paidValue = 0);
  static int LastGameName();

  static AD_CHANNEL Name2AD_CHANNEL(const std::string& name);
  static AD_TYPE Name2AD_TYPE(const std::string& name);
  static void FormatInfo(AdUnitRawData& info);
  static void CountryDiffCvt(AdCfg& cfg);
  static void FormatAdCfg(AdCfg& cfg);
  static bool IsUnitLoadOvertime(float startSec);
  // The unit object for a raw record: only the GOOGLE channel's four formats are built, by the
  // network adapters unless another factory is set (a null network for headless checks).
  static std::shared_ptr<ADUnitBase> GenUnit(const AdUnitRawData& raw);
  using UnitFactory = std::function<std::shared_ptr<ADUnitBase>(const AdUnitRawData&)>;
  static UnitFactory& unitFactory();

  static int FetchDailyShowCntInScene(const std::string& sceneName, const std::string& groupName);
  static void ShowOnceInScene4DailySave(const std::string& sceneName, const std::string& groupName);
  static std::string GetSceneCheckResult(const std::string& newResult, const std::string& old);
  static void CloseAllBanner();
};

}  // namespace tangent::Ad
