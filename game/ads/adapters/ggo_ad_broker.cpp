/*
 * Connects the ad layer to the mobile ads SDK: it starts the SDK, builds the request each load
 * sends, turns a unit record into the matching adapter and formats paid events for the log.
 */
#include "game/ads/adapters/ggo_ad_broker.h"

#include "game/ads/adapters/ggo_banner_view.h"
#include "game/ads/adapters/ggo_interstitial_ad.h"
#include "game/ads/adapters/ggo_native_view.h"
#include "game/ads/adapters/ggo_reward_based_video_ad.h"

namespace tangent::Ad {
namespace {
// The further test devices of this build.
constexpr const char* kTestDevices[] = {"B3EEABB8EE11C2BE770B684D95219ECB", "6DAD4835F7D157C44DB8054DAA056C0F",
                                        "0C6F3F3E9D4A4E1B9B8F5A7D2C1E0F93", "9A1E4F2B7C3D5E6F8A0B1C2D3E4F5A6B"};
}  // namespace

void GgoAdBroker::InitMob() {
  plat::sdk::mobileads::MobileAds::Initialize([] {});
}

plat::sdk::mobileads::AdRequest GgoAdBroker::CreateAdRequest() {
  plat::sdk::mobileads::AdRequest::Builder builder;
  // An empty main test device switches off the whole list, including the further devices below.
  if (std::string(DEV_TEST_DEVICE).empty()) return builder.Build();
  builder.AddTestDevice(DEV_TEST_DEVICE);
  for (const char* id : kTestDevices) builder.AddTestDevice(id);
  return builder.Build();
}

std::shared_ptr<ADUnitBase> GgoAdBroker::GenUnit(const AdUnitRawData& info) {
  std::shared_ptr<ADUnitBase> unit;
  switch (info.adType) {
    case AD_TYPE::BANNER: unit = std::make_shared<GgoBannerView>(); break;
    case AD_TYPE::INTERSTITIAL: unit = std::make_shared<GgoInterstitialAd>(); break;
    case AD_TYPE::VIDEO: unit = std::make_shared<GgoRewardBasedVideoAd>(); break;
    case AD_TYPE::NATIVE: unit = std::make_shared<GgoNativeView>(); break;
    // Formats without an adapter here, NONE among them, give null, so the caller must check the
    // result.
    default: return nullptr;
  }
  unit->InitUint(info);
  return unit;
}

// The value is in micros, so 5000 with USD means 0.005 dollars. The text starts with a space
// because callers append it directly to their message.
std::string GgoAdBroker::PaidDetails(const plat::sdk::mobileads::AdValue& value) {
  return " precision: " + std::to_string(static_cast<int>(value.precision)) + " value: " + std::to_string(value.valueMicros) +
         " currency: " + value.currencyCode;
}

}  // namespace tangent::Ad
