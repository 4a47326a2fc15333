/*
 * Each class here is a plain holder of settings with inline bodies: a SetConfig-style call copies
 * its arguments into public fields, and the operations beside it have empty bodies, so what they
 * are passed is dropped. The classes share no state and do not refer to one another. Call order
 * matters in one place only: TenjinManager::Init looks at the key at that moment, so the key has
 * to be set first.
 */
#pragma once
// The services this game does not use. Each keeps the settings it is given, so the facade can
// offer every operation and callers need no conditions; nothing else happens. Tenjin alone
// marks itself ready, when it has an API key.
#include <functional>
#include <map>
#include <string>

namespace tangent::ThirdInnerSdk {

class AppsFlyerManager {
 public:
  void SetConfig(const std::string& appsFlyerKey, const std::string& appId) {
    _appsFlyerKey = appsFlyerKey;
    _appId = appId;
  }
  // The callback is moved into the field and no method here calls it; whatever it captures lives
  // until it is replaced or the manager is destroyed.
  void SetCheckEventCallback(std::function<bool(const std::string&)> callback) { _checkEventCallback = std::move(callback); }
  void Init() {}
  void StopTrack(bool) {}
  void SendEvent(const std::string&) {}

  std::string _appsFlyerKey;
  std::string _appId;
  // Init does not set this, so it stays false unless outside code writes to it.
  bool _hasInitComplete = false;
  std::function<bool(const std::string&)> _checkEventCallback;
};

class BuglyManager {
 public:
  void SetConfig(const std::string& appId) { _appId = appId; }
  void Init() {}
  void RecordException(const std::string&, const std::string&, const std::string&) {}

  std::string _appId;
};

class UMengManager {
 public:
  void SetConfig(const std::string& appKey, const std::string& channelId) {
    _appKey = appKey;
    _channelId = channelId;
  }
  void Init() {}

  std::string _appKey;
  std::string _channelId;
  bool _hasInitComplete = false;
};

class KochavaManager {
 public:
  void SetConfig(const std::string& appGuid, bool isNeedGetAttr, bool isTrackingTransparency) {
    _appGuid = appGuid;
    _isNeedGetAttr = isNeedGetAttr;
    _isTrackingTransparency = isTrackingTransparency;
  }
  void Init() {}

  std::string _appGuid;
  bool _hasInitComplete = false;
  bool _isNeedGetAttr = false;
  bool _isTrackingTransparency = false;
};

class TenjinManager {
 public:
  void SetConfig(const std::string& apiKey) { _apiKey = apiKey; }
  void Init() {
    // An empty key leaves the flag as it was. Init before SetConfig therefore has to be repeated,
    // and clearing the key later does not take readiness back.
    if (!_apiKey.empty()) _hasInitComplete = true;
  }
  void DelayGetDeeplink() {}

  std::string _apiKey;
  bool _hasInitComplete = false;
};

class TiktokManager {
 public:
  void SetConfig(const std::string& appId, const std::string& appName) {
    _appId = appId;
    _appName = appName;
  }
  void Init() {}

  std::string _appId;
  std::string _appName;
};

class HuaweiManager {
 public:
  void Init() {}
  void SendEvent(const std::string&) {}

  bool _hasInitComplete = false;
};

class UTNotificationsManager {
 public:
  void SetInitParams(bool willHandleReceivedNotifications, bool cleanAllWhileInit) {
    WillHandleReceivedNotifications = willHandleReceivedNotifications;
    CleanAllWhileInit = cleanAllWhileInit;
  }
  void Init() {}
  // Nothing is recorded for an id, so ids may repeat and CancelNotification has nothing to undo.
  void ScheduleNotification(int, const std::string&, const std::string&, int, const std::map<std::string, std::string>&) {}
  void ScheduleNotificationRepeating(int, const std::string&, const std::string&, int, int,
                                     const std::map<std::string, std::string>&) {}
  void ScheduleNotificationRepeatingByDay(int, const std::string&, const std::string&, int, int, int,
                                          const std::map<std::string, std::string>&) {}
  void CancelNotification(int) {}

  // Both flags start as true, so code that reads them before SetInitParams sees true.
  bool WillHandleReceivedNotifications = true;
  bool CleanAllWhileInit = true;
};

}  // namespace tangent::ThirdInnerSdk
