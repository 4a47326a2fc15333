/*
 * Keeps the ad layer's shared values in one State per engine run and serves them through static
 * accessors, timers, main-thread posting and configuration clean-up. Init fills the screen
 * measures and some of the callbacks; the others are assigned through the reference accessors.
 * OnUpdate moves the clock that After and IsUnitLoadOvertime measure against, so neither makes
 * progress without it. FormatAdCfg prepares a configuration in place: the country's groups first,
 * then the load time-out, then each unit's channel, type and request cool-down.
 */
#include "game/ads/ad_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "game/ads/ad_center.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/per_run.h"
#include "platform/core/log.h"

namespace tangent::Ad {
namespace {

struct State {
  int screenWidth = 0, screenHeight = 0;
  float screenDpi = 160;
  std::string country;
  bool bannerCreateHide = false;
  float clock = 0;
  float standardDpi = 160;
  float unitLoadOvertimeSec = ADUtil::DEFAULT_UNIT_LOAD_OVERTIME_SEC;
  float cutout = 0;
  int fullWidthDp = 0, widthDp = 0, heightDp = 0;
  ADExternalHandleDef::calleeADDataCollect collect;
  ADExternalHandleDef::calleeMainThread mainThread;
  ADExternalHandleDef::calleeVideoStateChange videoStateChange;
  ADExternalHandleDef::calleeLastGameName lastGameName;
  ADExternalHandleDef::calleeFetchMainCamera fetchMainCamera;
  ADExternalHandleDef::calleePipleInvoke pipelineInvoke;
  ADExternalHandleDef::calleeDailyShowCnt dailyShowCnt;
  ADExternalHandleDef::calleeShowOnce4DailySave showOnce4DailySave;
  ADExternalHandleDef::calleeNativeInterstitialTrap nativeInterstitialTrap;
  ADExternalHandleDef::calleeNativeInterstitialCatchOnce nativeInterstitialCatchOnce;
  ADExternalHandleDef::calleeFetchFbBannerHolder fetchFbBannerHolder;
  // Each entry pairs the ad-clock second at which it falls due with its action. Entries stand in
  // the order they were queued, not by due time, so OnUpdate has to look at all of them.
  std::vector<std::pair<float, std::function<void()>>> waiting;
  ADUtil::UnitFactory unitFactory;  // ad clock due, action
};
PerRun<State> _state;
State& S() { return _state.get(); }

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Scales by standard / dpi and rounds to the nearest whole number: 1080 pixels at 480 dpi with a
// standard of 160 give 360. A dpi of zero or less cannot be divided by, so the pixel count comes
// back unchanged.
int ToDp(int pixels, float dpi, float standard) {
  return dpi > 0 ? static_cast<int>(std::lround(pixels * standard / dpi)) : pixels;
}

}  // namespace

// A second call replaces the values it takes, but leaves the clock, the waiting actions and the
// callbacks that are not among its parameters as they were.
void ADUtil::Init(int screenWidth, int screenHeight, float screenDpi, const std::string& countrycod, H::calleeMainThread threadMain,
                  H::calleeFetchMainCamera fetchMainCamera, H::calleeADDataCollect collector, H::calleeFetchFbBannerHolder fbBannerFetcher,
                  float screenCutoutSize, float standDpi, bool bannerCreateHide, H::calleePipleInvoke pipelineInvoke) {
  State& s = S();
  s.screenWidth = screenWidth;
  s.screenHeight = screenHeight;
  s.screenDpi = screenDpi;
  s.country = countrycod;
  s.mainThread = std::move(threadMain);
  s.fetchMainCamera = std::move(fetchMainCamera);
  s.collect = collector ? std::move(collector)
                        : H::calleeADDataCollect([](const std::string&, const std::string&, const std::string&, const std::string&, double,
                                                    std::int64_t, std::int64_t, std::int64_t, const std::string&, const std::string&,
                                                    std::int32_t, std::int32_t, double) {
                            plat::Log::Warning("Please Insert collect function from your game logic to make sure the ad data can be collected!");
                          });
  s.fetchFbBannerHolder = fbBannerFetcher ? std::move(fbBannerFetcher) : H::calleeFetchFbBannerHolder([]() -> IFBNativeBannerHolder* {
    plat::Log::Warning("Please Insert fetch fb banner holder function from your game logic to show fb native banner !");
    return nullptr;
  });
  s.cutout = screenCutoutSize;
  // Has to come before the ToDp calls below, which scale by this value. Zero or less keeps the
  // standard already held, 160 at first.
  if (standDpi > 0) s.standardDpi = standDpi;
  s.bannerCreateHide = bannerCreateHide;
  s.pipelineInvoke = std::move(pipelineInvoke);
  s.fullWidthDp = ToDp(screenWidth, screenDpi, s.standardDpi);
  s.widthDp = s.fullWidthDp;
  s.heightDp = ToDp(screenHeight, screenDpi, s.standardDpi);
}

// The accessors that return references expose the live state, so an assignment through them takes
// effect at once. The dp measures are computed in Init alone and do not follow a later change of
// the width, height or dpi.
int& ADUtil::ScreenWidth() { return S().screenWidth; }
int& ADUtil::ScreenHeight() { return S().screenHeight; }
float& ADUtil::ScreenDpi() { return S().screenDpi; }
std::string& ADUtil::curCountryCode() { return S().country; }
bool& ADUtil::BannerCreateHide() { return S().bannerCreateHide; }
float& ADUtil::realtimeSinceStartup() { return S().clock; }
float& ADUtil::STANDARD_DPI() { return S().standardDpi; }
float& ADUtil::unitLoadOvertimeSec() { return S().unitLoadOvertimeSec; }
int ADUtil::_smartBannerFullWidthInDp() { return S().fullWidthDp; }
int ADUtil::_ScreenWidthInDP() { return S().widthDp; }
int ADUtil::_ScreenHeightInDP() { return S().heightDp; }
// Picks the height by screen height in dp: up to 400 gives 32, 401 to 719 gives 50, and 720 or
// more gives 90. A screen 1920 pixels high at 480 dpi with a standard of 160 is 640 dp, so its
// banner is 50.
int ADUtil::SmartBannerHeightInDp() {
  const int h = S().heightDp;
  return h <= 400 ? 32 : h < 720 ? 50 : 90;
}
float ADUtil::_screenCutoutSize() { return S().cutout; }

ADUtil::UnitFactory& ADUtil::unitFactory() { return S().unitFactory; }
ADUtil::H::calleeADDataCollect& ADUtil::calleeADDataCollect() { return S().collect; }
ADUtil::H::calleeMainThread& ADUtil::calleeMainThread() { return S().mainThread; }
ADUtil::H::calleeVideoStateChange& ADUtil::calleeVideoStateChange() { return S().videoStateChange; }
ADUtil::H::calleeLastGameName& ADUtil::calleeLastGameName() { return S().lastGameName; }
ADUtil::H::calleeFetchMainCamera& ADUtil::calleeFetchMainCamera() { return S().fetchMainCamera; }
ADUtil::H::calleePipleInvoke& ADUtil::calleePipleInvoke() { return S().pipelineInvoke; }
ADUtil::H::calleeDailyShowCnt& ADUtil::calleeDailyShowCnt() { return S().dailyShowCnt; }
ADUtil::H::calleeShowOnce4DailySave& ADUtil::calleeShowOnce4DailySave() { return S().showOnce4DailySave; }
ADUtil::H::calleeNativeInterstitialTrap& ADUtil::calleeNativeInterstitialTrap() { return S().nativeInterstitialTrap; }
ADUtil::H::calleeNativeInterstitialCatchOnce& ADUtil::calleeNativeInterstitialCatchOnce() { return S().nativeInterstitialCatchOnce; }
ADUtil::H::calleeFetchFbBannerHolder& ADUtil::calleeFetchFbBannerHolder() { return S().fetchFbBannerHolder; }

void ADUtil::OnUpdate(float secFromStar) {
  State& s = S();
  s.clock = secFromStar;
  if (s.waiting.empty()) return;
  std::vector<std::function<void()>> due;
  // Due actions are moved out and their entries erased before one of them runs, because an action
  // may call After, which appends to this same vector.
  std::erase_if(s.waiting, [&](auto& w) {
    if (w.first > s.clock) return false;
    due.push_back(std::move(w.second));
    return true;
  });
  // What an action queues here waits for the next OnUpdate at the earliest, even with a delay of
  // zero.
  for (auto& action : due) action();
}

// The due time is fixed at the moment of the call: at clock 10 a delay of 2 gives 12, and the
// action runs in the first update whose clock is 12 or later.
void ADUtil::After(float seconds, std::function<void()> action) { S().waiting.emplace_back(S().clock + seconds, std::move(action)); }

void ADUtil::PostMain(std::function<void()> action) {
  // Copied first: another thread may be the caller, and the callback is set once at start-up.
  auto main = S().mainThread;
  if (main) main(std::move(action));
  else MainThreadDispatcher::Enqueue(std::move(action));
}

// Returns a copy of the callback, so a holder on another thread can call it without reading the
// run's state again.
ADUtil::H::calleeMainThread ADUtil::MainPoster() {
  if (auto main = S().mainThread) return main;
  return [](std::function<void()> action) { MainThreadDispatcher::Enqueue(std::move(action)); };
}

void ADUtil::Collect(const std::string& evt, const std::string& source, const std::string& unit, const std::string& reason, double loadSec,
                     std::int64_t game, const std::string& scene, const std::string& group, std::int32_t adType, std::int32_t paidType,
                     double paidValue) {
  // The two zeros fill integer arguments that callers of this function cannot set. While no
  // collector is set, the event is dropped silently.
  if (auto& collect = S().collect) collect(evt, source, unit, reason, loadSec, game, 0, 0, scene, group, adType, paidType, paidValue);
}

// Answers -1 without a callback, the same value Collect uses by default for a game that is not
// given.
int ADUtil::LastGameName() {
  auto& f = S().lastGameName;
  return f ? f() : -1;
}

// The whole name must match, in upper or lower case. An unknown or empty name is not an error: it
// counts as GOOGLE.
AD_CHANNEL ADUtil::Name2AD_CHANNEL(const std::string& name) {
  static constexpr std::pair<const char*, AD_CHANNEL> kNames[] = {
      {"facebook", AD_CHANNEL::FACEBOOK}, {"unity", AD_CHANNEL::UNITYADS},   {"adcolony", AD_CHANNEL::ADCOLONY},
      {"mintegral", AD_CHANNEL::MINTEGRAL}, {"chartboost", AD_CHANNEL::CHARTBOOST}, {"baidu", AD_CHANNEL::BAIDUAD},
      {"wmad", AD_CHANNEL::WMAD},         {"iron", AD_CHANNEL::IRON},       {"applovin", AD_CHANNEL::APPLOVIN},
      {"huawei", AD_CHANNEL::HUAWEI}};
  const std::string lower = Lower(name);
  for (auto [n, c] : kNames)
    if (lower == n) return c;
  return AD_CHANNEL::GOOGLE;
}

// Whole names are compared, so "native" and "native.banner" stay distinct. Unlike the channel
// lookup, an unknown name gives NONE.
AD_TYPE ADUtil::Name2AD_TYPE(const std::string& name) {
  static constexpr std::pair<const char*, AD_TYPE> kNames[] = {
      {"banner", AD_TYPE::BANNER}, {"interstitial", AD_TYPE::INTERSTITIAL}, {"reward.video", AD_TYPE::VIDEO},
      {"native", AD_TYPE::NATIVE}, {"native.interstitial", AD_TYPE::NATIVE_INTERSTITIAL}, {"native.banner", AD_TYPE::NATIVE_BANNER}};
  const std::string lower = Lower(name);
  for (auto [n, t] : kNames)
    if (lower == n) return t;
  return AD_TYPE::NONE;
}

void ADUtil::FormatInfo(AdUnitRawData& info) {
  info.adChannel = Name2AD_CHANNEL(info.platform);
  info.adType = Name2AD_TYPE(info.format);
}

// Replaces a scene's interval and groups with those of the first entry whose code equals the
// current country, compared with case. A scene without a match keeps its defaults and its country
// list.
void ADUtil::CountryDiffCvt(AdCfg& cfg) {
  const std::string& country = S().country;
  for (AdSceneInfo& scene : cfg.scenes) {
    auto it = std::find_if(scene.countries.begin(), scene.countries.end(), [&](const AdSceneInfo& c) { return c.code == country; });
    if (it == scene.countries.end()) continue;
    scene.interval = it->interval;
    scene.groups = it->groups;
    // Must stay last, since the entry just copied lives in this list. With the list empty, a
    // second pass over the same configuration changes nothing in this scene.
    scene.countries.clear();
  }
}

void ADUtil::FormatAdCfg(AdCfg& cfg) {
  CountryDiffCvt(cfg);
  // Zero or less leaves the time-out in force, which starts at 60 seconds.
  if (cfg.unitStandLoadSec > 0) S().unitLoadOvertimeSec = cfg.unitStandLoadSec;
  for (AdUnitRawData& u : cfg.units) {
    FormatInfo(u);
    // Relies on FormatInfo having set the channel just before. Only a cool-down of exactly 0 is
    // replaced, by 35 seconds; a configured one stays.
    if (u.adChannel == AD_CHANNEL::FACEBOOK && u.reqcd == 0) u.reqcd = FACEBOOK_ERROR_REQ_CD;
  }
}

// A start of zero or less means that no load has begun, such as the -1 a unit starts with. The
// limit itself is still in time: with a start of 10 and a limit of 60, clock 70 answers false and
// 70.5 true.
bool ADUtil::IsUnitLoadOvertime(float startSec) {
  if (startSec <= 0) return false;
  return S().clock - startSec > S().unitLoadOvertimeSec;
}

// The key is scene and group joined by an underscore. ShowOnceInScene4DailySave must build it the
// same way, or the count read here would not be the one recorded there.
int ADUtil::FetchDailyShowCntInScene(const std::string& sceneName, const std::string& groupName) {
  auto& f = S().dailyShowCnt;
  return f ? f(sceneName + "_" + groupName) : 0;
}

void ADUtil::ShowOnceInScene4DailySave(const std::string& sceneName, const std::string& groupName) {
  if (auto& f = S().showOnce4DailySave) f(sceneName + "_" + groupName);
}

// Merges two results by rank, "add" over "cd" over "exist", so folding it over several checks
// gives the same answer in any order. Any other text, the empty one included, counts as "exist".
std::string ADUtil::GetSceneCheckResult(const std::string& newResult, const std::string& old) {
  if (newResult == "add" || old == "add") return "add";
  if (newResult == "cd" || old == "cd") return "cd";
  return "exist";
}

void ADUtil::CloseAllBanner() { ADCenter::RemoveAllBanner(); }

}  // namespace tangent::Ad
