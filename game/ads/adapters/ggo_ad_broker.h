#pragma once
// The Google Mobile Ads side of the ad layer: starts the SDK once per deployment, builds ad
// requests (with the test devices of this build), and makes the adapter for a unit's format.
#include <memory>
#include <string>

#include "game/ads/ad_cfg.h"
#include "platform/sdk/mobileads/mobile_ads.h"

namespace tangent::Ad {

class ADUnitBase;

class GgoAdBroker {
 public:
  // The build's test device (32 hexadecimal digits); empty registers none.
  static constexpr const char* DEV_TEST_DEVICE = "33BE2250B43518CCDA7DE426D04EE231";

  static void InitMob();
  static plat::sdk::mobileads::AdRequest CreateAdRequest();
  static std::shared_ptr<ADUnitBase> GenUnit(const AdUnitRawData& info);
  // The paid event's details as the adapters log them.
  static std::string PaidDetails(const plat::sdk::mobileads::AdValue& value);
};

}  // namespace tangent::Ad
