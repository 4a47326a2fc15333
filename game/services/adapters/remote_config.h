#pragma once
// The remote-configuration side of the bridge: hands the in-app defaults to the service, fetches
// with a 15-minute cache expiration once the service is ready (a fetch asked for earlier waits
// for that), activates what arrived and reports it with TET_REMOTE_CONFIG_SUCCESS.
//
// Until the service is ready, lookups answer from the in-app defaults, so a device where the
// services never start still gets the packaged ad configuration.
#include <any>
#include <cstdint>
#include <map>
#include <string>

namespace tangent::ThirdInnerSdk {

using RemoteConfigDefaults = std::map<std::string, std::any>;

class RemoteConfig {
 public:
  static constexpr std::uint64_t CACHE_EXPIRATION_SEC = 15 * 60;

  void SetRemoteConfig(const RemoteConfigDefaults& dictCfg) { _dictDef = dictCfg; }
  void AddRemoteConfig(const std::string& key, const std::any& value) { _dictDef[key] = value; }
  void FetchRemoteConfig();
  bool HasRemoteConfig(const std::string& key) const;
  // The value's text: the service's once it is ready, else the in-app default; "" when neither.
  std::string GetRemoteConfigValue(const std::string& key) const;
  // The service is ready: a fetch asked for before runs now.
  void Init();
  // The fetch's end, on the main thread.
  void OnFetchComplete();

  // The values in force, as text (the state dump).
  std::map<std::string, std::string> ActiveValues() const;

  RemoteConfigDefaults _dictDef;
  bool _hasFirebaseInit = false;
  bool _hasFetch = false;
};

// A boxed default as the service keeps it: text.
std::string DefaultText(const std::any& value);

}  // namespace tangent::ThirdInnerSdk
