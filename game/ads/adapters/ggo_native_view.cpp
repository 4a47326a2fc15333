/*
 * Loads a native ad through the SDK and hands the finished view to the game's UI. LoadAd starts a
 * new generation and sends the SDK's events through a MainHop, so those of a replaced view are
 * dropped. PopAsWrapper moves the view out of the unit, and from then on the wrapper destroys it.
 */
#include "game/ads/adapters/ggo_native_view.h"

#include "game/ads/adapters/ggo_ad_broker.h"
#include "game/ads/adapters/ggo_main_hop.h"
#include "platform/core/log.h"

namespace tangent::Ad {

namespace mob = plat::sdk::mobileads;

void GgoNativeAdWrapper::Dispose() {
  if (_nativeAd) _nativeAd->Destroy();
  _nativeAd.reset();
}

void GgoNativeAdWrapper::Show(int x, int y, int w, int h, NATIVE_STYLE) {
  if (_nativeAd) _nativeAd->Show(x, y, w, h);
}

GgoNativeView::~GgoNativeView() { DestroyView(); }

void GgoNativeView::DestroyView() {
  if (_nativeView) _nativeView->Destroy();
  _nativeView.reset();
}

void GgoNativeView::LoadAd() {
  DestroyView();
  // Raised before the MainHop is built: the hop copies this number and later drops work whose
  // number no longer matches.
  ++_loadGen;
  ADUnitBase::LoadAd();
  _nativeView = std::make_shared<mob::NativeView>(_key, kViewSize, kViewSize);
  MainHop<GgoNativeView> hop(*this);
  auto& ev = _nativeView->events;
  ev.OnAdLoaded = [hop] {
    hop([](GgoNativeView& u) {
      u.OnLoaded();
      plat::Log::Info("HandleGgoNativeAdLoaded event received");
    });
  };
  ev.OnAdFailedToLoad = [hop](const mob::AdError& e) {
    hop([msg = e.message](GgoNativeView& u) {
      u.OnError(msg);
      plat::Log::Info("HandleGgoNativeFailedToReceiveAd event received with message: " + msg);
    });
  };
  ev.OnAdFullScreenContentOpened = [hop] { hop([](GgoNativeView&) { plat::Log::Info("HandleGgoNativeAdOpened event received"); }); };
  ev.OnAdFullScreenContentClosed = [hop] { hop([](GgoNativeView&) { plat::Log::Info("HandleGgoNativeAdClosed event received"); }); };
  ev.OnAdPaid = [hop](const mob::AdValue& v) {
    hop([v](GgoNativeView& u) { u.OnPaid(static_cast<int>(u.type()), static_cast<int>(v.precision), v.valueMicros); });
  };
  _nativeView->LoadAd(GgoAdBroker::CreateAdRequest());
}

std::shared_ptr<INativeWrapper> GgoNativeView::PopAsWrapper() {
  if (!IsUnitAvaiable() || !_nativeView) return nullptr;
  // The view leaves the unit before the close is reported. If a close handler called LoadAd, its
  // DestroyView would otherwise destroy the view being handed out.
  auto view = std::move(_nativeView);
  _nativeView.reset();
  Show();
  OnImpression();
  OnClose();
  // The view's later callbacks (its paid event once it is placed) still count for this unit.
  return std::make_shared<GgoNativeAdWrapper>(std::move(view));
}

void GgoNativeView::Dispose() {
  DestroyView();
  // Work already posted for the old view now fails the generation check.
  ++_loadGen;
  ADUnitBase::Dispose();
}

}  // namespace tangent::Ad
