/*
 * Runs a bottom banner as an ad unit. LoadAd replaces the SDK view, wires its events and starts
 * the load; the events reach the unit through the main-thread hop, which drives the base class's
 * state. Dispose, rebuild and destruction all end in DestroyBanner.
 */
#include "game/ads/adapters/ggo_banner_view.h"

#include "game/ads/adapters/ggo_ad_broker.h"
#include "game/ads/adapters/ggo_main_hop.h"
#include "platform/core/log.h"

namespace tangent::Ad {

namespace mob = plat::sdk::mobileads;

GgoBannerView::~GgoBannerView() { DestroyBanner(); }

void GgoBannerView::DestroyBanner() {
  if (!_bannerView) return;
  _bannerView->Hide();
  _bannerView->Destroy();
  _bannerView.reset();
  // Counts up so that callbacks still under way from the destroyed view are ignored.
  ++_loadGen;
}

void GgoBannerView::LoadAd() {
  if (_curState == AD_UNIT_STATE::CLOSED) {
    // Disposed: no load, but the request centre must get its slot back.
    LoadFeedback();
    return;
  }
  DestroyBanner();
  // The count moves before the hop and the handlers are made, so they belong to the new view. A
  // reload moves it twice, once in DestroyBanner; only the change matters, not its size.
  ++_loadGen;
  _bannerView = std::make_shared<mob::BannerView>(_key, mob::AdPosition::Bottom);
  MainHop<GgoBannerView> hop(*this);
  auto& ev = _bannerView->events;
  ev.OnAdLoaded = [hop] {
    hop([](GgoBannerView& u) {
      u.OnLoaded();
      u.OnImpression();  // a banner is on screen as soon as it loads
      plat::Log::Info("HandleAdLoaded event received");
    });
  };
  ev.OnAdFailedToLoad = [hop](const mob::AdError& e) {
    // The message is copied because the hop may run after the SDK's error object is gone.
    hop([msg = e.message](GgoBannerView& u) {
      u.OnError(msg);
      plat::Log::Info("HandleFailedToReceiveAd event received with message: " + msg);
    });
  };
  ev.OnAdFullScreenContentOpened = [hop] { hop([](GgoBannerView&) { plat::Log::Info("HandleAdOpened event received"); }); };
  ev.OnAdFullScreenContentClosed = [hop] {
    hop([](GgoBannerView& u) {
      u.OnClose();
      plat::Log::Info("HandleAdClosed event received");
    });
  };
  ev.OnAdClicked = [hop] { hop([](GgoBannerView& u) { u.OnClick(); }); };
  ev.OnAdPaid = [hop](const mob::AdValue& v) {
    hop([v](GgoBannerView& u) {
      plat::Log::Info("HandleAdPaid event received:" + GgoAdBroker::PaidDetails(v));
      u.OnPaid(static_cast<int>(u.type()), static_cast<int>(v.precision), v.valueMicros);
    });
  };
  if (ADUtil::BannerCreateHide()) _bannerView->Hide();
  else _bannerView->Show();
  ADUnitBase::LoadAd();
  // Comes last, so the handlers, the visibility and the base state are in place before an event
  // can arrive.
  _bannerView->LoadAd(GgoAdBroker::CreateAdRequest());
}

void GgoBannerView::Dispose() {
  DestroyBanner();
  ADUnitBase::Dispose();
}

void GgoBannerView::RebuildRawUnit() {
  ADUnitBase::RebuildRawUnit();
  DestroyBanner();
}

void GgoBannerView::DisposeRawUnit() {
  ADUnitBase::DisposeRawUnit();
  DestroyBanner();
}

// A unit still in INIT has no load to discard; in any other state the view is destroyed.
void GgoBannerView::CloseOnShow() {
  if (!isInit()) RebuildRawUnit();
}

void GgoBannerView::ShowBanner() {
  if (_bannerView) _bannerView->Show();
}

void GgoBannerView::HideBanner() {
  if (_bannerView) _bannerView->Hide();
}

}  // namespace tangent::Ad
