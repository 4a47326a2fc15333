#pragma once
// The analytics side of the bridge: the app's start-up check, analytics events with their
// parameters converted to the SDK's typed ones, user properties and the current screen. Until
// the check has passed every analytics call is skipped without notice, as on a device where
// the services are missing.
//
// The realtime database and cloud documents are not used by this game: their settings are
// stored and their operations do nothing.
#include <string>
#include <vector>

#include "game/services/third_sdk_types.h"

namespace tangent::ThirdInnerSdk {

class RemoteConfig;

class FirebaseSDK {
 public:
  explicit FirebaseSDK(RemoteConfig& remoteConfig) : _remoteConfig(remoteConfig) {}

  // Starts the dependency check; its answer comes back through the main thread.
  void Init();
  // The check's answer, on the main thread.
  void OnDependencies(bool available, const std::string& status);

  bool IsAvaliable() const { return _firebaseInitComplete; }
  void SendEvent(const std::string& eventName, const ThirdSdk::AnalyticsParams& dicParam);
  void SetUserProperty(const std::string& name, const std::string& property);
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

  void SetDataBaseUrl(const std::string& url, const std::string& rootName) {
    _dataBaseUrl = url;
    _dateBaseRootName = rootName;
  }
  void SetFireStoreCollectName(const std::vector<std::string>& names) { _firestoreCollectNameList = names; }

  bool _firebaseInitComplete = false;
  std::string _dataBaseUrl;
  std::string _dateBaseRootName;
  std::string _authIdToken;
  std::vector<std::string> _firestoreCollectNameList;

 private:
  RemoteConfig& _remoteConfig;
};

}  // namespace tangent::ThirdInnerSdk
