/*
 * Loads and shows one rewarded video at a time and turns the SDK's events into the unit's own
 * reports on the main thread. LoadAd fetches the ad, Attach wires its events, and Show plays it.
 * The close goes through OnSdkClosed and OnSdkReward, which share _closePending so that
 * FinishClose runs once whichever comes first. TellState passes on the availability after steps
 * that may change it.
 */
#include "game/ads/adapters/ggo_reward_based_video_ad.h"

#include "game/ads/adapters/ggo_ad_broker.h"
#include "game/ads/adapters/ggo_main_hop.h"
#include "game/services/analystics_util.h"
#include "platform/core/log.h"

namespace tangent::Ad {

namespace mob = plat::sdk::mobileads;

GgoRewardBasedVideoAd::GgoRewardBasedVideoAd() : calleeVideoStateChange(ADUtil::calleeVideoStateChange()) {}
GgoRewardBasedVideoAd::~GgoRewardBasedVideoAd() { DestroyAd(); }

void GgoRewardBasedVideoAd::DestroyAd() {
  if (_rewardAd) _rewardAd->Destroy();
  _rewardAd.reset();
}

void GgoRewardBasedVideoAd::TellState() {
  if (calleeVideoStateChange) calleeVideoStateChange(IsUnitAvaiable());
}

void GgoRewardBasedVideoAd::LoadAd() {
  DestroyAd();
  ++_loadGen;
  // A grace still running from the previous show must not report a close into the new load.
  _closePending = false;
  MainHop<GgoRewardBasedVideoAd> hop(*this);
  ADUnitBase::LoadAd();
  TellState();
  mob::RewardedAd::Load(_key, GgoAdBroker::CreateAdRequest(), [hop](std::shared_ptr<mob::RewardedAd> ad, std::optional<mob::AdError> error) {
    hop([ad, error](GgoRewardBasedVideoAd& u) {
      if (error || !ad) {
        // A result with neither an ad nor an error is a failure too, reported with an empty
        // message.
        const std::string msg = error ? error->message : "";
        u.OnError(msg);
        plat::Log::Info("HandleRewardVideoFailedToLoad event received with message: " + msg);
        u.TellState();
        return;
      }
      // The ad is attached before OnLoaded, so a handler that calls Show at once finds _rewardAd
      // set.
      u.Attach(ad);
      u.OnLoaded();
      plat::Log::Info("HandleRewardVideoLoaded event received");
      u.TellState();
    });
  });
}

void GgoRewardBasedVideoAd::Attach(const std::shared_ptr<mob::RewardedAd>& ad) {
  _rewardAd = ad;
  MainHop<GgoRewardBasedVideoAd> hop(*this);
  auto& ev = ad->events;
  ev.OnAdFullScreenContentOpened = [hop] { hop([](GgoRewardBasedVideoAd&) { plat::Log::Info("HandleRewardVideoOpened event received"); }); };
  ev.OnAdFullScreenContentClosed = [hop] { hop([](GgoRewardBasedVideoAd& u) { u.OnSdkClosed(); }); };
  ev.OnAdFullScreenContentFailed = [hop](const mob::AdError& e) {
    hop([msg = e.message](GgoRewardBasedVideoAd& u) {
      plat::Log::Info("HandleRewardVideoFailedToShow event received with message: " + msg);
      u.OnShowFailed(msg);
      u.TellState();
    });
  };
  ev.OnAdClicked = [hop] { hop([](GgoRewardBasedVideoAd& u) { u.OnClick(); }); };
  ev.OnAdPaid = [hop](const mob::AdValue& v) {
    hop([v](GgoRewardBasedVideoAd& u) {
      plat::Log::Info("HandleRewardVideoPaid event received:" + GgoAdBroker::PaidDetails(v));
      u.OnPaid(static_cast<int>(u.type()), static_cast<int>(v.precision), v.valueMicros);
    });
  };
}

void GgoRewardBasedVideoAd::Show() {
  ADUnitBase::Show();
  TellState();
  if (!_rewardAd) {
    OnShowFailed("The rewarded video is not loaded.");
    return;
  }
  // A new number for each show makes timers left from earlier shows harmless.
  ++_showCount;
  _closePending = false;
  MainHop<GgoRewardBasedVideoAd> hop(*this);
  _rewardAd->Show([hop](const mob::Reward& reward) { hop([reward](GgoRewardBasedVideoAd& u) { u.OnSdkReward(reward); }); });
  OnImpression();
}

void GgoRewardBasedVideoAd::OnSdkReward(const mob::Reward& reward) {
  plat::Log::Info("HandleRewardVideoRewarded event received for " + AnalysticsUtil::FormatNumber(reward.amount) + " " + reward.type);
  OnVideoReward();
  if (_closePending) FinishClose();  // the reward came after the close, within its grace
}

void GgoRewardBasedVideoAd::OnSdkClosed() {
  if (_canBeRewared) {
    FinishClose();
    return;
  }
  // The reward may still be on its way: the close is reported when it comes, or after the grace.
  _closePending = true;
  std::weak_ptr<ADUnitBase> weak = weak_from_this();
  // Example: show 3 closes without a reward and the timer keeps 3. A reward after 0.4 s finishes
  // the close and clears _closePending, so the timer does nothing at 1 s. If show 4 is by then
  // waiting for its own reward, the flag is set again, and only the count stops the old timer from
  // ending that wait early.
  ADUtil::After(REWARD_GRACE_SEC, [weak, show = _showCount] {
    auto unit = std::static_pointer_cast<GgoRewardBasedVideoAd>(weak.lock());
    if (unit && unit->_closePending && unit->_showCount == show) unit->FinishClose();
  });
}

void GgoRewardBasedVideoAd::FinishClose() {
  // Cleared before OnClose, so nothing its handlers start can see this close as still pending.
  _closePending = false;
  OnClose();
  plat::Log::Info("HandleRewardVideoClosed event received");
  TellState();
}

void GgoRewardBasedVideoAd::Dispose() {
  DestroyAd();
  // Drops SDK work still queued for the main thread, while clearing _closePending below disarms a
  // running grace timer.
  ++_loadGen;
  _closePending = false;
  ADUnitBase::Dispose();
}

}  // namespace tangent::Ad
