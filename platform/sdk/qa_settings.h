#pragma once
// How the SDK stand-ins behave on this machine, and the settings a real build would carry
// (the social SDK's keys, the country the device reports). Read from "sdk_qa.json" in the
// writable data folder; every entry may be left out:
//
//   {
//     "firebase": {"available": true, "check_delay_ms": 200},   // or "never": no answer at all
//     "remote_config": {"fetch_delay_ms": 0},
//     "facebook": {"app_id": "1234", "client_token": "...", "deferred_app_link": "app://path"},
//     "country_code": "US",
//     "mobile_ads": {
//       "fill": 0.5,                       // or per format: {"banner": 1, "interstitial": 0.5,
//                                          //   "rewarded": 0.5, "native": 1}; 0..1
//       "load_ms": 300,                    // or "never": loads that never answer
//       "error_code": 3, "error_message": "No fill.",   // what an unfilled load reports
//       "reward_order": "before_close",    // or "after_close": the real SDK promises neither
//       "reward_delay_ms": 200,            // after the close, when the reward comes after it
//       "paid": {"precision": 1, "value_micros": 1500, "currency": "USD"},  // precision 0-3
//       "interstitial_sec": 5, "rewarded_sec": 10,      // the test ads' countdowns
//       "seed": 1                          // the fill draws: same seed, same fills
//     }
//   }
//
// A file that is not valid JSON, or an entry of the wrong type, is reported and the defaults
// stand for what could not be read. The keys are secrets of the build: problems name the
// entry, never its value.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::sdk {

// The mobile-ads stand-in: how often each format fills, how long a load takes, what a failure
// says, the order of a rewarded ad's reward and close, and the paid event of every impression.
struct MobileAdsQa {
  double fillBanner = 1, fillInterstitial = 1, fillRewarded = 1, fillNative = 1;  // 0..1
  double loadDelaySec = 0.3;  // negative: loads never answer
  int errorCode = 3;          // the SDK's "no fill"
  std::string errorMessage = "No fill.";
  bool rewardAfterClose = false;
  double rewardDelaySec = 0.2;  // after the close, when rewardAfterClose
  int paidPrecision = 1;        // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
  long long paidValueMicros = 1500;
  std::string paidCurrency = "USD";
  double interstitialSec = 5;  // countdown of the test interstitial
  double rewardedSec = 10;     // watched this long, a rewarded test ad earns its reward
  unsigned seed = 1;
};

struct QaSettings {
  static constexpr const char* kFileName = "sdk_qa.json";

  bool firebaseAvailable = true;
  double firebaseCheckDelaySec = 0.2;  // seconds until the start-up check answers; negative: never
  double remoteFetchDelaySec = 0;      // seconds a remote-config fetch takes
  std::string facebookAppId;
  std::string facebookClientToken;
  std::string facebookDeferredAppLink;  // the link the install was made from; empty: none
  std::optional<std::string> countryCode;
  MobileAdsQa mobileAds;
};

// Reads the settings text; what cannot be read is added to `problems` and keeps its default.
QaSettings ReadQaSettings(std::string_view text, std::vector<std::string>* problems);
// The settings file of the writable data folder; absent means all defaults. Problems are
// logged as warnings.
QaSettings LoadQaSettings(const std::filesystem::path& writableFolder);

}  // namespace plat::sdk
