/*
 * A fetch runs in two halves: FetchRemoteConfig hands over the defaults and starts the request,
 * then OnFetchComplete, queued to the main thread, activates the result and announces it. Two
 * flags let Init and the first fetch request come in either order. Lookups ask the service once it
 * is ready and otherwise turn the boxed defaults into text. StandIns is looked up anew on each
 * use, and its absence is handled as if the service were not there.
 */
#include "game/services/adapters/remote_config.h"

#include <cstdint>

#include "game/core/main_thread_dispatcher.h"
#include "game/services/third_event.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"
#include "platform/sdk/stand_ins.h"

namespace tangent::ThirdInnerSdk {

namespace fb = plat::sdk::firebase;

// The type must match exactly, with no conversion: a float, an unsigned integer or an empty box
// gives "". A boxed const char* must not be null, since it is made into a string.
std::string DefaultText(const std::any& value) {
  const std::type_info& t = value.type();
  if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
  if (t == typeid(const char*)) return std::any_cast<const char*>(value);
  if (t == typeid(bool)) return std::any_cast<bool>(value) ? "true" : "false";
  if (t == typeid(std::int32_t)) return std::to_string(std::any_cast<std::int32_t>(value));
  if (t == typeid(std::int64_t)) return std::to_string(std::any_cast<std::int64_t>(value));
  // std::to_string uses fixed notation with six decimals, so 0.5 becomes "0.500000".
  if (t == typeid(double)) return std::to_string(std::any_cast<double>(value));
  return "";
}

void RemoteConfig::FetchRemoteConfig() {
  // Set before the readiness test, so that Init can see a request that came too early. It is not
  // cleared, so a repeated Init fetches again.
  _hasFetch = true;
  if (!_hasFirebaseInit) return;  // runs from Init
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return;
  std::map<std::string, std::string> defaults;
  for (const auto& [key, value] : _dictDef) defaults[key] = DefaultText(value);
  sdk->remoteConfig().SetDefaults(defaults);
  // Only a weak handle travels with the callbacks, and it is locked inside the queued task: a
  // fetch that ends after the bridge is gone does nothing.
  sdk->remoteConfig().Fetch(CACHE_EXPIRATION_SEC, [bridge = ThirdSdk::ThirdSDK::weak()] {
    MainThreadDispatcher::Enqueue([bridge] {
      if (auto b = bridge.lock()) b->remoteConfig().OnFetchComplete();
    });
  });
}

void RemoteConfig::OnFetchComplete() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return;
  fb::ConfigInfo info = sdk->remoteConfig().GetInfo();
  switch (info.last_fetch_status) {
    case fb::LastFetchStatus::kSuccess:
      plat::Log::Warning("Remote data loaded and ready");
      // Activation comes before the event, so a listener that reads a value in response gets the
      // new one.
      sdk->remoteConfig().Activate();
      ThirdSdk::ThirdEvent::inst().SendEvent(ThirdSdk::THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS);
      break;
    case fb::LastFetchStatus::kPending:
      plat::Log::Warning("Latest Fetch call still pending.");
      break;
    case fb::LastFetchStatus::kFailure:
      if (info.last_fetch_failure_reason == fb::FetchFailureReason::kThrottled)
        plat::Log::Warning("Fetch throttled until " + std::to_string(info.throttled_end_time));
      else
        plat::Log::Warning("Fetch failed for unknown reason");
      if (!info.failure_message.empty()) plat::Log::Info("@RemoteConfig the fetch failed: " + info.failure_message);
      break;
  }
}

// The in-app defaults are not consulted here: before Init this is false even for a key that
// GetRemoteConfigValue answers from _dictDef.
bool RemoteConfig::HasRemoteConfig(const std::string& key) const {
  if (!_hasFirebaseInit) return false;
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return false;
  for (const std::string& k : sdk->remoteConfig().GetKeys())
    if (k == key) return true;
  return false;
}

std::string RemoteConfig::GetRemoteConfigValue(const std::string& key) const {
  if (_hasFirebaseInit)
    if (plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find()) {
      fb::ConfigValue v = sdk->remoteConfig().GetValue(key);
      // A static value means the service has neither a fetched value nor a default for the key.
      // The search then goes on to _dictDef, which may hold an entry added since the last fetch.
      if (v.source != fb::ValueSource::kStaticValue) return v.text;
    }
  auto it = _dictDef.find(key);
  return it == _dictDef.end() ? "" : DefaultText(it->second);
}

void RemoteConfig::Init() {
  // Must precede the call below, which returns early while the flag is false.
  _hasFirebaseInit = true;
  if (_hasFetch) FetchRemoteConfig();
}

std::map<std::string, std::string> RemoteConfig::ActiveValues() const {
  if (_hasFirebaseInit)
    if (plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find()) return sdk->remoteConfig().ActiveValues();
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : _dictDef) out[key] = DefaultText(value);
  return out;
}

}  // namespace tangent::ThirdInnerSdk
