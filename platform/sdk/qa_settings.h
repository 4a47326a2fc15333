#pragma once
// How the SDK stand-ins behave on this machine, and the settings a real build would carry
// (the social SDK's keys, the country the device reports). Read from "sdk_qa.json" in the
// writable data folder; every entry may be left out:
//
//   {
//     "firebase": {"available": true, "check_delay_ms": 200},   // or "never": no answer at all
//     "remote_config": {"fetch_delay_ms": 0},
//     "facebook": {"app_id": "1234", "client_token": "...", "deferred_app_link": "app://path"},
//     "country_code": "US"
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

struct QaSettings {
  static constexpr const char* kFileName = "sdk_qa.json";

  bool firebaseAvailable = true;
  double firebaseCheckDelaySec = 0.2;  // seconds until the start-up check answers; negative: never
  double remoteFetchDelaySec = 0;      // seconds a remote-config fetch takes
  std::string facebookAppId;
  std::string facebookClientToken;
  std::string facebookDeferredAppLink;  // the link the install was made from; empty: none
  std::optional<std::string> countryCode;
};

// Reads the settings text; what cannot be read is added to `problems` and keeps its default.
QaSettings ReadQaSettings(std::string_view text, std::vector<std::string>* problems);
// The settings file of the writable data folder; absent means all defaults. Problems are
// logged as warnings.
QaSettings LoadQaSettings(const std::filesystem::path& writableFolder);

}  // namespace plat::sdk
