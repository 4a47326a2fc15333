#pragma once
// Stand-in for the mobile-ads SDK, with the real SDK's shape: initialise once; ad requests that
// may name test devices; banner views, interstitial, rewarded and native ads that load, show,
// report impressions, clicks, paid events, failures and closes. On a phone the real SDK sits
// behind the same operations and the game's adapters (game/ads/adapters) do not change.
//
// Every callback arrives on a worker thread, as the real SDK's do; its receiver hands work to its
// own main thread. What the stand-in answers comes from the QA settings ("mobile_ads" in
// sdk_qa.json): fill rate per format, load latency, error texts, the reward's order against the
// close, paid values. Default: everything fills after 300 ms.
//
// The test ads are visible: a full-screen interstitial or rewarded ad is drawn over the whole
// interface ("TEST AD", its kind, a countdown and a close button at the top right); a banner is a
// 50-high strip along the bottom. While a full-screen ad is up every pointer event is its own;
// the game below sees none. A tap on the close button closes it, from a player or a script. A
// rewarded ad earns its reward when its countdown ends; closed earlier it earns none.
//
// Objects are shared: the SDK keeps an ad alive while a load or a show of it runs. Destroy()
// stops every later callback of that ad.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/sdk/qa_settings.h"
#include "platform/sdk/worker.h"

namespace plat::sdk::mobileads {

enum class AdFormat { Banner, Interstitial, Rewarded, Native };
const char* AdFormatName(AdFormat format);

class AdRequest {
 public:
  class Builder;
  const std::vector<std::string>& testDevices() const { return testDevices_; }

 private:
  std::vector<std::string> testDevices_;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string deviceId) {
    testDevices_.push_back(std::move(deviceId));
    return *this;
  }
  AdRequest Build() const {
    AdRequest r;
    r.testDevices_ = testDevices_;
    return r;
  }

 private:
  std::vector<std::string> testDevices_;
};

struct AdError {
  int code = 0;
  std::string message;
};

// A paid event's value: micro-units of the currency (1 500 000 is 1.5).
struct AdValue {
  enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  PrecisionType precision = PrecisionType::Unknown;
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// What every ad object reports. Set the handlers before the load; they run on a worker thread.
struct AdEvents {
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdFullScreenContentOpened;  // also a banner's "opened" (a click out)
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void(const AdValue&)> OnAdPaid;
};

class MobileAds;

// One ad object of any format; the formats below add their own entry points.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  bool loaded() const;
  bool destroyed() const;
  // No callback of this ad runs after this returns on the main thread (one already running on a
  // worker finishes). A banner or full-screen ad on screen goes away.
  void Destroy();

  AdEvents events;

 protected:
  friend class MobileAds;
  void StartLoad(const AdRequest& request);
  // Runs `call` on a worker unless the ad is destroyed by then.
  void Post(double delaySec, std::function<void(Ad&)> call);

  const AdFormat format_;
  const std::string adUnitId_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool shown_ = false;  // a full-screen ad shows once
};

enum class AdPosition { Top, Bottom };

class BannerView : public Ad {
 public:
  static constexpr int kHeight = 50;  // design units; full width
  BannerView(std::string adUnitId, AdPosition position = AdPosition::Bottom) : Ad(AdFormat::Banner, std::move(adUnitId)), position_(position) {}
  void LoadAd(const AdRequest& request) { StartLoad(request); }
  void Show();
  void Hide();
  bool visible() const;
  AdPosition position() const { return position_; }

 private:
  const AdPosition position_;
  bool hidden_ = false;
};

class InterstitialAd : public Ad {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  // The ad on success, or the error; on a worker thread.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  explicit InterstitialAd(std::string adUnitId) : Ad(AdFormat::Interstitial, std::move(adUnitId)) {}
  bool CanShowAd() const;
  // Main thread. A second show, or a show while another full-screen ad is up, fails through
  // OnAdFullScreenContentFailed.
  void Show();
};

class RewardedAd : public Ad {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  explicit RewardedAd(std::string adUnitId) : Ad(AdFormat::Rewarded, std::move(adUnitId)) {}
  bool CanShowAd() const;
  // Main thread. `userEarnedReward` runs (on a worker) once the ad was watched to its end,
  // before or after the close as the QA settings say.
  void Show(std::function<void(const Reward&)> userEarnedReward);

 private:
  friend class MobileAds;
  std::function<void(const Reward&)> onReward_;
};

// A native ad drawn into a rectangle the game gives.
class NativeView : public Ad {
 public:
  NativeView(std::string adUnitId, int width, int height) : Ad(AdFormat::Native, std::move(adUnitId)), width_(width), height_(height) {}
  void LoadAd(const AdRequest& request) { StartLoad(request); }
  // Window pixels.
  void Show(int x, int y, int w, int h);
  void Hide();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  friend class MobileAds;
  const int width_, height_;
  bool placed_ = false;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

// The SDK itself, one per engine run (a module: it draws the test ads and takes their taps).
class MobileAds : public Module {
 public:
  // Over the UI kit (1000), under the debug GUI (2000).
  int order() const override { return 1500; }

  MobileAds();
  ~MobileAds() override;

  // The current engine's SDK (made now if need be); null when no engine runs.
  static MobileAds* Find();
  // Once per run; `done` runs on a worker when the SDK is ready. Loads work without it, as the
  // real SDK's do (they wait for it).
  static void Initialize(std::function<void()> done);

  const MobileAdsQa& settings() const { return qa_; }
  // The share of requests of every format that fill from now on, 0..1 (the debug console's
  // "ads fill"); what is loading keeps the answer it drew.
  void SetFill(double rate);
  // The full-screen test ad on screen, if any.
  std::shared_ptr<Ad> fullScreenAd() const { return fullScreen_; }
  double fullScreenSecondsLeft() const;
  // Window pixels of the full-screen ad's close button: x, y, w, h.
  struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };
  Rect closeButton() const;
  // What a tap on the close button does (main thread).
  void CloseFullScreen();
  void WaitIdle() { worker_.WaitIdle(); }

  void BeforeUpdate() override;
  bool OnPointer(const PointerEvent& event) override;
  void RenderOverlay(RenderContext& ctx) override;
  // A test ad on screen counts down, so it is drawn every frame; one gone is drawn away once.
  bool NeedsRedraw() override;

 private:
  friend class Ad;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;
  friend class NativeView;
  bool Fills(AdFormat format);
  void ShowFullScreen(const std::shared_ptr<Ad>& ad);
  void ForgetAd(const Ad* ad);
  void ReportShown(const std::shared_ptr<Ad>& ad);
  std::string OverlayProbe() const;

  MobileAdsQa qa_;
  // One draw sequence per format: loads of different formats answer in whatever order their
  // threads finish, so a shared sequence would make a run's fills depend on that race.
  std::mt19937 random_[4];
  std::mutex randomMutex_;
  bool initialized_ = false;
  std::shared_ptr<Ad> fullScreen_;
  double fullScreenStarted_ = 0;  // real seconds
  double fullScreenLength_ = 0;   // seconds of its countdown
  bool rewardEarned_ = false;
  std::vector<std::weak_ptr<Ad>> onScreen_;  // banners and placed native views
  bool drewAds_ = false;  // whether the last frame asked about held an ad
  int viewWidth_ = 1280, viewHeight_ = 720;  // the last frame's, for hit tests
  float uiScale_ = 720.f / 640.f;
  Worker worker_;  // last: its threads end before the rest goes
};

}  // namespace plat::sdk::mobileads
