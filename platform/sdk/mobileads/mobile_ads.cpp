#include "platform/sdk/mobileads/mobile_ads.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/engine.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/probes.h"
#include "platform/input/input.h"
#include "platform/sdk/mobileads/test_ad_painter.h"
#include "platform/storage/data_folders.h"

namespace plat::sdk::mobileads {

namespace {
constexpr const char* kOverlayProbe = "mobileads.overlay";
constexpr int kErrorInternal = 0;     // the SDK's "internal error"
constexpr int kErrorInvalidRequest = 1;

MobileAds* Sdk() {
  MobileAds* sdk = MobileAds::Find();
  if (!sdk) Log::Warning("@MobileAds no engine runs: the ad call is dropped");
  return sdk;
}
}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Native: return "native";
  }
  return "?";
}

// ---- Ad ----

bool Ad::loaded() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_;
}

bool Ad::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

void Ad::Destroy() {
  {
    // The lock ends before ForgetAd runs. Work already posted sees destroyed_ when its turn comes
    // and skips its call.
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
  }
  // findModule is used here instead of Sdk(), which would create the module and log a warning when
  // no engine runs.
  if (Engine::Current())
    if (MobileAds* sdk = Engine::Current()->findModule<MobileAds>()) sdk->ForgetAd(this);
}

void Ad::Post(double delaySec, std::function<void(Ad&)> call) {
  MobileAds* sdk = Sdk();
  if (!sdk) return;
  // The captured shared pointer keeps the ad alive until the call has run, even if the caller
  // drops it. Destruction is tested when the task runs, not when it is queued, so a Destroy during
  // the delay still cancels it.
  sdk->worker_.After(delaySec, [self = shared_from_this(), call = std::move(call)] {
    if (!self->destroyed()) call(*self);
  });
}

void Ad::StartLoad(const AdRequest& request) {
  MobileAds* sdk = Sdk();
  if (!sdk) return;
  {
    std::lock_guard lock(mutex_);
    // A repeated load makes the ad unready until its new answer arrives.
    loaded_ = false;
    if (destroyed_) return;
  }
  // An empty id is refused before Fills is asked, so it uses up no random draw and ignores the
  // configured load delay.
  if (adUnitId_.empty()) {
    Post(0, [](Ad& ad) {
      if (ad.events.OnAdFailedToLoad) ad.events.OnAdFailedToLoad({kErrorInvalidRequest, "Invalid request: the ad unit id is empty."});
    });
    return;
  }
  // The draw happens on the calling thread, so the random sequence follows the order of the
  // requests and not the order in which workers finish. The error is copied for the same task.
  const bool fills = sdk->Fills(format_);
  const AdError error{sdk->qa_.errorCode, sdk->qa_.errorMessage};
  Post(sdk->qa_.loadDelaySec, [fills, error](Ad& ad) {
    if (fills) {
      {
        // The flag is set before OnAdLoaded so that a handler asking CanShowAd gets true. The lock
        // is released first because the mutex is not recursive and such a handler would deadlock.
        std::lock_guard lock(ad.mutex_);
        ad.loaded_ = true;
      }
      if (ad.events.OnAdLoaded) ad.events.OnAdLoaded();
    } else if (ad.events.OnAdFailedToLoad) {
      ad.events.OnAdFailedToLoad(error);
    }
  });
}

// ---- formats ----

void BannerView::Show() {
  {
    // Show may come before the load finishes: the banner is listed now, and visible() keeps it
    // undrawn until loaded_ is set.
    std::lock_guard lock(mutex_);
    hidden_ = false;
  }
  if (MobileAds* sdk = Sdk()) sdk->onScreen_.push_back(weak_from_this());
}

void BannerView::Hide() {
  std::lock_guard lock(mutex_);
  hidden_ = true;
}

bool BannerView::visible() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_ && !hidden_;
}

namespace {
// The load's own handlers hand the ad to `done`; the ad is the caller's from then on.
template <class T>
std::shared_ptr<T> MakeForLoad(const std::string& adUnitId, std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
  auto ad = std::make_shared<T>(adUnitId);
  // The ad owns this handler, so a strong pointer here would form a cycle and the ad would never
  // be freed. While loading, the posted task keeps it alive; afterwards it lives only if `done`
  // keeps the pointer.
  ad->events.OnAdLoaded = [weak = std::weak_ptr<T>(ad), done] {
    if (auto self = weak.lock(); self && done) done(self, std::nullopt);
  };
  ad->events.OnAdFailedToLoad = [done](const AdError& e) {
    if (done) done(nullptr, e);
  };
  return ad;
}
}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  MakeForLoad<InterstitialAd>(adUnitId, std::move(done))->StartLoad(request);
}

// This looks at the ad's own state only. ShowFullScreen may still refuse it because another ad
// occupies the screen.
bool InterstitialAd::CanShowAd() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_ && !shown_;
}

void InterstitialAd::Show() {
  if (MobileAds* sdk = Sdk()) sdk->ShowFullScreen(shared_from_this());
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  MakeForLoad<RewardedAd>(adUnitId, std::move(done))->StartLoad(request);
}

bool RewardedAd::CanShowAd() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_ && !shown_;
}

void RewardedAd::Show(std::function<void(const Reward&)> userEarnedReward) {
  {
    // The callback is stored before the show starts, so that it is in place when the countdown
    // ends.
    std::lock_guard lock(mutex_);
    onReward_ = std::move(userEarnedReward);
  }
  if (MobileAds* sdk = Sdk()) sdk->ShowFullScreen(shared_from_this());
}

void NativeView::Show(int x, int y, int w, int h) {
  {
    // RenderOverlay reads the rectangle under the same mutex, so it cannot see a half-updated one.
    std::lock_guard lock(mutex_);
    placed_ = true;
    x_ = x, y_ = y, w_ = w, h_ = h;
  }
  if (MobileAds* sdk = Sdk()) {
    sdk->onScreen_.push_back(weak_from_this());
    sdk->ReportShown(shared_from_this());
  }
}

void NativeView::Hide() {
  std::lock_guard lock(mutex_);
  placed_ = false;
}

// ---- the SDK ----

MobileAds::MobileAds() {
  qa_ = LoadQaSettings(DataFolders::Writable()).mobileAds;
  // Each generator is indexed by the AdFormat value and gets its own seed: a configured seed of 7
  // gives 7, 8, 9 and 10 for banner to native.
  for (unsigned i = 0; i < 4; ++i) random_[i].seed(qa_.seed + i);
  Probes::Register(kOverlayProbe, [this] { return OverlayProbe(); });
}

// The probe captured `this`, so it must be removed before the object goes.
MobileAds::~MobileAds() { Probes::Unregister(kOverlayProbe); }

MobileAds* MobileAds::Find() {
  Engine* engine = Engine::Current();
  return engine ? &engine->module<MobileAds>() : nullptr;
}

void MobileAds::Initialize(std::function<void()> done) {
  MobileAds* sdk = Sdk();
  if (!sdk) return;
  sdk->initialized_ = true;
  sdk->worker_.Run([done = std::move(done)] {
    if (done) done();
  });
}

void MobileAds::SetFill(double rate) {
  std::lock_guard lock(randomMutex_);
  qa_.fillBanner = qa_.fillInterstitial = qa_.fillRewarded = qa_.fillNative = rate;
}

bool MobileAds::Fills(AdFormat format) {
  std::lock_guard lock(randomMutex_);
  double rate = 1;
  switch (format) {
    case AdFormat::Banner: rate = qa_.fillBanner; break;
    case AdFormat::Interstitial: rate = qa_.fillInterstitial; break;
    case AdFormat::Rewarded: rate = qa_.fillRewarded; break;
    case AdFormat::Native: rate = qa_.fillNative; break;
  }
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_[static_cast<int>(format)]) < rate;
}

void MobileAds::ReportShown(const std::shared_ptr<Ad>& ad) {
  const AdValue value{static_cast<AdValue::PrecisionType>(qa_.paidPrecision), qa_.paidValueMicros, qa_.paidCurrency};
  // One task reports everything, which fixes the order: opened, impression, paid. Native ads get
  // no opened event because they do not take over the screen.
  worker_.Run([ad, value] {
    if (ad->destroyed()) return;
    if (ad->events.OnAdFullScreenContentOpened && ad->format() != AdFormat::Native) ad->events.OnAdFullScreenContentOpened();
    if (ad->events.OnAdImpressionRecorded) ad->events.OnAdImpressionRecorded();
    if (ad->events.OnAdPaid) ad->events.OnAdPaid(value);
  });
}

// A destroyed ad is ignored silently; other refusals reach the failure handler. shown_ is set only
// on acceptance, so an ad refused because another is up can be shown later.
void MobileAds::ShowFullScreen(const std::shared_ptr<Ad>& ad) {
  AdError refusal;
  {
    std::lock_guard lock(ad->mutex_);
    if (ad->destroyed_) return;
    if (!ad->loaded_) refusal = {kErrorInternal, "The ad is not ready to be shown."};
    else if (ad->shown_) refusal = {kErrorInternal, "The ad has already been shown."};
    else if (fullScreen_) refusal = {kErrorInternal, "Another full-screen ad is showing."};
    else ad->shown_ = true;
  }
  // The message marks a refusal, not the code: kErrorInternal is 0, the same as an untouched
  // AdError.
  if (!refusal.message.empty()) {
    ad->Post(0, [refusal](Ad& a) {
      if (a.events.OnAdFullScreenContentFailed) a.events.OnAdFullScreenContentFailed(refusal);
    });
    return;
  }
  fullScreen_ = ad;
  fullScreenStarted_ = Clock::RealSeconds();
  fullScreenLength_ = ad->format() == AdFormat::Rewarded ? qa_.rewardedSec : qa_.interstitialSec;
  rewardEarned_ = false;
  Log::Info(std::string("@MobileAds test ") + AdFormatName(ad->format()) + " shown for " + ad->adUnitId());
  ReportShown(ad);
}

double MobileAds::fullScreenSecondsLeft() const {
  if (!fullScreen_) return 0;
  // With a length of 5 s and a start at 100, a clock of 103.5 leaves 1.5 and a clock of 107 leaves
  // 0, never a negative number.
  return std::max(0.0, fullScreenLength_ - (Clock::RealSeconds() - fullScreenStarted_));
}

MobileAds::Rect MobileAds::closeButton() const {
  // At width 1280 and scale 1.125 the button is 54 pixels square with a margin of 18, so its
  // corner is at (1208, 18).
  const float size = 48 * uiScale_, margin = 16 * uiScale_;
  return {viewWidth_ - size - margin, margin, size, size};
}

void MobileAds::CloseFullScreen() {
  if (!fullScreen_) return;
  // Moving the pointer out frees the slot at once, so another ad may be shown before the close
  // handler has run, while the local pointer keeps this ad alive for the posts below.
  std::shared_ptr<Ad> ad = std::move(fullScreen_);
  fullScreen_.reset();
  Log::Info(std::string("@MobileAds test ") + AdFormatName(ad->format()) + " closed" +
            (ad->format() == AdFormat::Rewarded ? (rewardEarned_ ? " after its reward" : " before its reward") : ""));
  ad->Post(0, [](Ad& a) {
    if (a.events.OnAdFullScreenContentClosed) a.events.OnAdFullScreenContentClosed();
  });
  if (rewardEarned_ && qa_.rewardAfterClose) {
    ad->Post(qa_.rewardDelaySec, [](Ad& a) {
      auto& rewarded = static_cast<RewardedAd&>(a);
      std::function<void(const Reward&)> cb;
      {
        std::lock_guard lock(a.mutex_);
        // The callback is copied under the lock and called outside it, so it may use methods of
        // the ad that take the same mutex.
        cb = rewarded.onReward_;
      }
      if (cb) cb(Reward{});
    });
  }
}

void MobileAds::ForgetAd(const Ad* ad) {
  if (fullScreen_.get() == ad) fullScreen_.reset();
  // Expired entries are dropped along with the ad itself.
  std::erase_if(onScreen_, [ad](const std::weak_ptr<Ad>& w) {
    auto s = w.lock();
    return !s || s.get() == ad;
  });
}

void MobileAds::BeforeUpdate() {
  // On the virtual clock the answers due by this frame are in before its Update.
  if (Clock::VirtualRealTime()) worker_.WaitDue();
  // The reward is decided here, once a frame, and rewardEarned_ stops it being granted twice.
  // CloseFullScreen reads that flag, not the clock.
  if (fullScreen_ && fullScreen_->format() == AdFormat::Rewarded && !rewardEarned_ && fullScreenSecondsLeft() <= 0) {
    rewardEarned_ = true;
    Log::Info("@MobileAds test rewarded ad watched to its end: reward earned");
    if (!qa_.rewardAfterClose) {
      fullScreen_->Post(0, [](Ad& a) {
        auto& rewarded = static_cast<RewardedAd&>(a);
        std::function<void(const Reward&)> cb;
        {
          std::lock_guard lock(a.mutex_);
          cb = rewarded.onReward_;
        }
        if (cb) cb(Reward{});
      });
    }
  }
}

bool MobileAds::OnPointer(const PointerEvent& event) {
  if (fullScreen_) {
    if (event.type == PointerEvent::Type::Up && closeButton().Contains(event.position.x, event.position.y)) CloseFullScreen();
    return true;  // the game below never sees a tap on a full-screen ad
  }
  // A tap on a banner is the banner's click.
  for (const auto& weak : onScreen_) {
    auto ad = weak.lock();
    if (!ad || ad->format() != AdFormat::Banner || !static_cast<BannerView&>(*ad).visible()) continue;
    // The strip must match what TestAdPainter draws. With a view height of 720 and scale 1.125 it
    // is 56.25 high, so a bottom banner takes y from 663.75 up to 720. Every event in it is
    // consumed, but only a release counts as a click.
    const float h = BannerView::kHeight * uiScale_;
    const bool bottom = static_cast<BannerView&>(*ad).position() == AdPosition::Bottom;
    const float top = bottom ? viewHeight_ - h : 0;
    if (event.position.y >= top && event.position.y < top + h) {
      if (event.type == PointerEvent::Type::Up)
        ad->Post(0, [](Ad& a) {
          if (a.events.OnAdClicked) a.events.OnAdClicked();
        });
      return true;
    }
  }
  return false;
}

bool MobileAds::NeedsRedraw() {
  const bool showing = fullScreen_ || std::any_of(onScreen_.begin(), onScreen_.end(), [](const std::weak_ptr<Ad>& w) { return !w.expired(); });
  const bool needed = showing || drewAds_;
  drewAds_ = showing;
  return needed;
}

void MobileAds::RenderOverlay(RenderContext& ctx) {
  viewWidth_ = ctx.width;
  viewHeight_ = ctx.height;
  uiScale_ = ctx.uiScale;
  std::erase_if(onScreen_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  TestAdPainter painter(ctx);
  for (const auto& weak : onScreen_) {
    auto ad = weak.lock();
    if (!ad) continue;
    if (ad->format() == AdFormat::Banner) {
      auto& banner = static_cast<BannerView&>(*ad);
      if (banner.visible()) painter.Banner(banner.position() == AdPosition::Bottom, BannerView::kHeight);
    } else if (ad->format() == AdFormat::Native) {
      auto& native = static_cast<NativeView&>(*ad);
      // The lock is held while the rectangle is read and drawn. The banner branch must not do
      // this, since visible() takes the mutex itself.
      std::lock_guard lock(native.mutex_);
      if (native.placed_ && native.loaded_ && !native.destroyed_) painter.Native(native.x_, native.y_, native.w_, native.h_);
    }
  }
  // Drawn last so that it covers banners and native ads.
  if (fullScreen_) {
    const Rect close = closeButton();
    const bool rewarded = fullScreen_->format() == AdFormat::Rewarded;
    painter.FullScreen(rewarded ? "REWARDED VIDEO" : "INTERSTITIAL", fullScreenSecondsLeft(), rewarded && rewardEarned_,
                       close.x, close.y, close.w);
  }
}

// Gives JSON, or the text null when no full-screen ad is up. "close" is the button's centre, a
// point that can be tapped: (1235, 45) for a 1280-wide view at scale 1.125.
std::string MobileAds::OverlayProbe() const {
  if (!fullScreen_) return "null";
  const Rect c = closeButton();
  char buf[256];
  std::snprintf(buf, sizeof buf, "{\"format\":\"%s\",\"seconds_left\":%.2f,\"reward_earned\":%s,\"close\":[%.0f,%.0f]}",
                AdFormatName(fullScreen_->format()), fullScreenSecondsLeft(), rewardEarned_ ? "true" : "false",
                c.x + c.w / 2, c.y + c.h / 2);
  return buf;
}

}  // namespace plat::sdk::mobileads
