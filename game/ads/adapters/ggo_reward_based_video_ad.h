#pragma once
// A rewarded video. The SDK does not promise whether the reward arrives before or after the
// close, so a close that comes first waits REWARD_GRACE_SEC of the ad clock for the reward before
// it is reported: a player who watched to the end is rewarded in either order, one who closed
// early (no reward ever comes) is told false once the grace has passed.
#include <memory>

#include "game/ads/ad_unit_base.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent::Ad {

class GgoRewardBasedVideoAd : public ADUnitBase {
 public:
  static constexpr float REWARD_GRACE_SEC = 1.0f;

  GgoRewardBasedVideoAd();
  ~GgoRewardBasedVideoAd() override;
  void LoadAd() override;
  void Show() override;
  void Dispose() override;
  const std::shared_ptr<plat::sdk::mobileads::RewardedAd>& rewardAd() const { return _rewardAd; }
  bool closePending() const { return _closePending; }

 private:
  void DestroyAd();
  void Attach(const std::shared_ptr<plat::sdk::mobileads::RewardedAd>& ad);
  void OnSdkClosed();
  void OnSdkReward(const plat::sdk::mobileads::Reward& reward);
  void FinishClose();
  void TellState();

  ADExternalHandleDef::calleeVideoStateChange calleeVideoStateChange;
  std::shared_ptr<plat::sdk::mobileads::RewardedAd> _rewardAd;
  bool _closePending = false;  // closed, waiting for a late reward
  int _showCount = 0;          // which show a grace belongs to
};

}  // namespace tangent::Ad
