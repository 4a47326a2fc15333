/*
 * Starts the Firebase services and forwards analytics to them. Init asks for the dependency check,
 * whose answer is queued to the main thread and handled by OnDependencies. Success there sets
 * _firebaseInitComplete, the gate that SendEvent, SetUserProperty and SetCurrentScreen test first.
 * Until it opens, their calls are dropped and not stored for later.
 */
#include "game/services/adapters/firebase_sdk.h"

#include <cstdint>
#include <memory>

#include "game/core/main_thread_dispatcher.h"
#include "game/diagnostics/clog.h"
#include "game/services/adapters/remote_config.h"
#include "game/services/third_event.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"
#include "platform/sdk/stand_ins.h"

namespace tangent::ThirdInnerSdk {

using ThirdSdk::THIRD_EVENT_TYPE;
namespace fb = plat::sdk::firebase;

void FirebaseSDK::Init() {
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) {
    plat::Log::Error("@FirebaseSDK no engine runs; the services cannot start");
    return;
  }
  // The answer comes on the SDK's thread: it only hands the work to the main thread, where this
  // run's bridge (if the run still goes on) takes it.
  sdk->app().CheckAndFixDependenciesAsync([bridge = ThirdSdk::ThirdSDK::weak()](fb::DependencyStatus status) {
    MainThreadDispatcher::Enqueue([bridge, status] {
      if (auto b = bridge.lock())
        b->firebase().OnDependencies(status == fb::DependencyStatus::kAvailable, fb::DependencyStatusName(status));
    });
  });
}

// Takes the outcome of the check: status is used only in the warning on failure, while available
// decides which event goes out.
void FirebaseSDK::OnDependencies(bool available, const std::string& status) {
  auto& events = ThirdSdk::ThirdEvent::inst();
  if (available) {
    CLog::Log("InitializeFirebase Ok");
    if (auto* sdk = plat::sdk::StandIns::Find()) sdk->analytics().SetAnalyticsCollectionEnabled(true);
    _remoteConfig.Init();
    // Set before the completion event is sent, so a listener that logs analytics in response finds
    // the gate open. Remote config has been given its Init by then as well.
    _firebaseInitComplete = true;
    events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_COMPLETE);
  } else {
    events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_INIT_FAILURE);
    plat::Log::Warning("Could not resolve all Firebase dependencies: " + status);
  }
  // Sent on both outcomes, after the complete or failure event, so a listener that only needs to
  // know the check is over can wait for this one.
  events.SendEvent(THIRD_EVENT_TYPE::TET_FIREBASE_LOGIN_UPDATE);
}

// Converts the loosely typed parameters into the SDK's own and logs them as one event. Integers
// become 64-bit and floats become double, so no listed numeric type loses value.
void FirebaseSDK::SendEvent(const std::string& eventName, const ThirdSdk::AnalyticsParams& dicParam) {
  if (!_firebaseInitComplete) return;
  plat::sdk::StandIns* sdk = plat::sdk::StandIns::Find();
  if (!sdk) return;
  std::vector<fb::Parameter> params;
  params.reserve(dicParam.size());
  for (const auto& [key, value] : dicParam) {
    // The match is on the exact stored type, and each any_cast names the type just tested, because
    // a mismatch would throw. A string literal stored as const char* is not a std::string and
    // takes the last branch.
    const std::type_info& t = value.type();
    if (t == typeid(std::int64_t)) params.push_back({key, std::any_cast<std::int64_t>(value)});
    else if (t == typeid(std::int32_t)) params.push_back({key, std::int64_t{std::any_cast<std::int32_t>(value)}});
    else if (t == typeid(std::uint32_t)) params.push_back({key, std::int64_t{std::any_cast<std::uint32_t>(value)}});
    else if (t == typeid(double)) params.push_back({key, std::any_cast<double>(value)});
    else if (t == typeid(float)) params.push_back({key, double{std::any_cast<float>(value)}});
    else if (t == typeid(std::string)) params.push_back({key, std::any_cast<const std::string&>(value)});
    else {
      // A null value is sent as both texts, as the service's own adapter always did; the
      // log line lets the sender find the bad entry.
      if (!value.has_value()) params.push_back({key, std::string("is null value")});
      // A value of an unlisted type, such as bool, keeps its key but sends this text in place of
      // the value. The event itself still goes out.
      params.push_back({key, std::string("is other type")});
      plat::Log::Error("error analytics type:" + eventName + ":" + key);
    }
  }
  sdk->analytics().LogEvent(eventName, params);
}

// As with events, a property set before the gate opens is lost, so the caller has to set it again
// after the completion event.
void FirebaseSDK::SetUserProperty(const std::string& name, const std::string& property) {
  if (!_firebaseInitComplete) return;
  if (auto* sdk = plat::sdk::StandIns::Find()) sdk->analytics().SetUserProperty(name, property);
}

// Follows the same gate: a screen reported before start-up completes is not replayed afterwards.
void FirebaseSDK::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  if (!_firebaseInitComplete) return;
  if (auto* sdk = plat::sdk::StandIns::Find()) sdk->analytics().SetCurrentScreen(screenName, screenClass);
}

}  // namespace tangent::ThirdInnerSdk
