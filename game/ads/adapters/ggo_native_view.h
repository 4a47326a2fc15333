#pragma once
// A native ad: loaded as a 300 x 300 view, handed out to the game's UI as a wrapper. Handing
// out counts as its show, impression and close at once, so the unit can load the next at once.
#include <memory>

#include "game/ads/ad_unit_base.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent::Ad {

class GgoNativeAdWrapper : public INativeWrapper {
 public:
  explicit GgoNativeAdWrapper(std::shared_ptr<plat::sdk::mobileads::NativeView> view) : _nativeAd(std::move(view)) {}
  ~GgoNativeAdWrapper() override { Dispose(); }
  void Show() override {}
  void Dispose() override;
  AD_CHANNEL GetAdChannel() override { return AD_CHANNEL::GOOGLE; }
  void Show(int x, int y, int w, int h, NATIVE_STYLE style) override;
  const std::shared_ptr<plat::sdk::mobileads::NativeView>& nativeAd() const { return _nativeAd; }

 private:
  std::shared_ptr<plat::sdk::mobileads::NativeView> _nativeAd;
};

class GgoNativeView : public ADUnitBase, public INativeUnit {
 public:
  static constexpr int kViewSize = 300;
  ~GgoNativeView() override;
  void LoadAd() override;
  void Dispose() override;
  std::shared_ptr<INativeWrapper> PopAsWrapper() override;

 private:
  void DestroyView();
  std::shared_ptr<plat::sdk::mobileads::NativeView> _nativeView;
};

}  // namespace tangent::Ad
