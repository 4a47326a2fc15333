#pragma once
// A bottom banner: full width, 50 high, on screen as soon as it loads.
#include <memory>

#include "game/ads/ad_unit_base.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent::Ad {

class GgoBannerView : public ADUnitBase, public IBanner {
 public:
  ~GgoBannerView() override;
  void LoadAd() override;
  void Dispose() override;
  void RebuildRawUnit() override;
  void DisposeRawUnit() override;
  void CloseOnShow() override;
  void ShowBanner() override;
  void HideBanner() override;
  const std::shared_ptr<plat::sdk::mobileads::BannerView>& bannerView() const { return _bannerView; }

 private:
  void DestroyBanner();
  std::shared_ptr<plat::sdk::mobileads::BannerView> _bannerView;
};

}  // namespace tangent::Ad
