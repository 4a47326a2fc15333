/*
 * Declares the ad unit that loads, shows and disposes of one interstitial at a time.
 */
#pragma once
// A full-screen interstitial.
#include <memory>

#include "game/ads/ad_unit_base.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent::Ad {

class GgoInterstitialAd : public ADUnitBase {
 public:
  ~GgoInterstitialAd() override;
  void LoadAd() override;
  void Show() override;
  void Dispose() override;
  const std::shared_ptr<plat::sdk::mobileads::InterstitialAd>& interstitial() const { return _interstitial; }

 private:
  void DestroyAd();
  void Attach(const std::shared_ptr<plat::sdk::mobileads::InterstitialAd>& ad);
  // Null until a load succeeds and again after DestroyAd; Show fails the unit while it is null.
  std::shared_ptr<plat::sdk::mobileads::InterstitialAd> _interstitial;
};

}  // namespace tangent::Ad
