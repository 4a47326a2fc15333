/*
 * Runs a full-screen interstitial as an ad unit. LoadAd drops the old ad and asks the SDK for a
 * new one; the result hops to the main thread, where Attach keeps the ad and wires its events
 * before the unit counts as loaded. Show then presents it.
 */
#include "game/ads/adapters/ggo_interstitial_ad.h"

#include "game/ads/adapters/ggo_ad_broker.h"
#include "game/ads/adapters/ggo_main_hop.h"
#include "platform/core/log.h"

namespace tangent::Ad {

namespace mob = plat::sdk::mobileads;

GgoInterstitialAd::~GgoInterstitialAd() { DestroyAd(); }

// Does not move the load generation, unlike the banner's counterpart; LoadAd and Dispose do that
// themselves.
void GgoInterstitialAd::DestroyAd() {
  if (_interstitial) _interstitial->Destroy();
  _interstitial.reset();
}

void GgoInterstitialAd::LoadAd() {
  DestroyAd();
  ++_loadGen;
  MainHop<GgoInterstitialAd> hop(*this);
  ADUnitBase::LoadAd();
  mob::InterstitialAd::Load(_key, GgoAdBroker::CreateAdRequest(), [hop](std::shared_ptr<mob::InterstitialAd> ad, std::optional<mob::AdError> error) {
    hop([ad, error](GgoInterstitialAd& u) {
      // A result without an ad counts as a failure even when no error came with it; the message is
      // then empty.
      if (error || !ad) {
        const std::string msg = error ? error->message : "";
        u.OnError(msg);
        plat::Log::Info("HandleInterstitialFailedToLoad event received with message: " + msg);
        return;
      }
      // Must precede OnLoaded, so that a unit reported as loaded has an ad to show and its
      // handlers set.
      u.Attach(ad);
      u.OnLoaded();
      plat::Log::Info("HandleInterstitialLoaded event received");
    });
  });
}

void GgoInterstitialAd::Attach(const std::shared_ptr<mob::InterstitialAd>& ad) {
  _interstitial = ad;
  MainHop<GgoInterstitialAd> hop(*this);
  auto& ev = ad->events;
  ev.OnAdFullScreenContentOpened = [hop] { hop([](GgoInterstitialAd&) { plat::Log::Info("HandleInterstitialOpened event received"); }); };
  ev.OnAdFullScreenContentClosed = [hop] {
    hop([](GgoInterstitialAd& u) {
      u.OnClose();
      plat::Log::Info("HandleInterstitialClosed event received");
    });
  };
  ev.OnAdFullScreenContentFailed = [hop](const mob::AdError& e) {
    hop([msg = e.message](GgoInterstitialAd& u) {
      plat::Log::Info("HandleInterstitialFailedToShow event received with message: " + msg);
      u.OnShowFailed(msg);
    });
  };
  ev.OnAdClicked = [hop] {
    hop([](GgoInterstitialAd& u) {
      u.OnClick();
      plat::Log::Info("HandleInterstitialLeftApplication event received");
    });
  };
  ev.OnAdPaid = [hop](const mob::AdValue& v) {
    hop([v](GgoInterstitialAd& u) {
      plat::Log::Info("HandleInterstitialPaid event received:" + GgoAdBroker::PaidDetails(v));
      u.OnPaid(static_cast<int>(u.type()), static_cast<int>(v.precision), v.valueMicros);
    });
  };
}

void GgoInterstitialAd::Show() {
  ADUnitBase::Show();
  if (!_interstitial) {
    // Ends the show as a failure, so the group that asked for it still gets its close.
    OnShowFailed("The interstitial is not loaded.");
    return;
  }
  _interstitial->Show();
  OnImpression();
}

void GgoInterstitialAd::Dispose() {
  DestroyAd();
  // A load under way has no ad object to destroy yet, so the count is what turns its late result
  // away.
  ++_loadGen;
  ADUnitBase::Dispose();
}

}  // namespace tangent::Ad
