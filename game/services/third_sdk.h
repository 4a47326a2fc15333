#pragma once
// The one facade through which the game reaches every outside service. Behind it sits one
// adapter per service (game/services/adapters); in front of it, ThirdEvent, on which services
// report back on the main thread.
//
// Two services are live: analytics with remote configuration, and the social SDK's start-up,
// activation and deferred links. The other services' operations store their settings or do
// nothing, so callers need no conditions. Main thread only, except where a comment says so.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/event_table.h"
#include "game/services/adapters/common_manager.h"
#include "game/services/adapters/facebook_sdk.h"
#include "game/services/adapters/firebase_sdk.h"
#include "game/services/adapters/inactive_managers.h"
#include "game/services/adapters/remote_config.h"
#include "game/core/singleton_base.h"
#include "game/services/third_event.h"
#include "game/services/third_sdk_types.h"
#include "platform/device/system_language.h"

namespace tangent::ThirdSdk {

class ThirdSDK : public SingletonBase<ThirdSDK> {
 public:
  ~ThirdSDK();

  void InitEvent(ThirdEventMainThread mainThread) { ThirdEvent::inst().Init(std::move(mainThread)); }
  void AddListener(THIRD_EVENT_TYPE eventType, const EventListener& listener) {
    ThirdEvent::inst().AddListener(eventType, listener);
  }
  void RemoveListener(THIRD_EVENT_TYPE eventType, const EventListener& listener) {
    ThirdEvent::inst().RemoveListener(eventType, listener);
  }

  void InitSdk(THIRD_SDK_TYPE sdkType, const std::any& rootObj = {});
  void OnActive();

  // Dropped when the name is ignored; else to analytics (and the inactive attribution services).
  void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam);
  void SetUserProperty(const std::string& name, const std::string& property) { _firebase.SetUserProperty(name, property); }
  void SetAnalyticsCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    _firebase.SetCurrentScreen(screenName, screenClass);
  }
  bool IsFirebaseAvaliable() const { return _firebase._firebaseInitComplete; }
  void SetIgnoreEvent(const std::string& ignoreStr) { _common.SetIgnoreEvent(ignoreStr); }

  void LoginAnonymous() {}
  std::string GetUserId() const { return ""; }
  bool HasLoggedin() const { return false; }
  std::string GetDisplayName() const { return ""; }
  std::string GetUserToken() const { return _firebase._authIdToken; }
  void LoginWithGoogle() {}
  void LoginWithFacebook() {}
  void LoginWithTwitter() {}
  void SignOut() {}
  void Share(const std::string&, const std::string&) {}
  void Invite(const std::string&, const std::string&) {}

  // The device's country from the platform plug-in; may be empty.
  std::string GetCurCountryCode() const;
  // The same, or where it is empty, the country the system language implies.
  std::string GetCurFixedCountryCode() const;
  static std::string CountryOfLanguage(plat::SystemLanguage language);

  void SetRemoteConfig(const ThirdInnerSdk::RemoteConfigDefaults& dictCfg) { _remoteConfig.SetRemoteConfig(dictCfg); }
  void AddRemoteConfig(const std::string& key, const std::any& value) { _remoteConfig.AddRemoteConfig(key, value); }
  void FetchRemoteConfig() { _remoteConfig.FetchRemoteConfig(); }
  bool HasRemoteConfig(const std::string& key) const { return _remoteConfig.HasRemoteConfig(key); }
  std::string GetRemoteConfigValue(const std::string& key) const { return _remoteConfig.GetRemoteConfigValue(key); }

  void RecordException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    _bugly.RecordException(name, reason, stackTrace);
  }
  // Passes every engine error, assert and exception to the crash reports from now on.
  void HookEngineLog();

  void SetNotificationInitParams(bool willHandleReceivedNotifications, bool cleanAllWhileInit) {
    _notifications.SetInitParams(willHandleReceivedNotifications, cleanAllWhileInit);
  }
  void ScheduleNotification(int id, const std::string& title, const std::string& text, int delaySec,
                            const std::map<std::string, std::string>& data = {}) {
    _notifications.ScheduleNotification(id, title, text, delaySec, data);
  }
  void ScheduleNotificationRepeating(int id, const std::string& title, const std::string& text, int delaySec,
                                     int repeatSec, const std::map<std::string, std::string>& data = {}) {
    _notifications.ScheduleNotificationRepeating(id, title, text, delaySec, repeatSec, data);
  }
  void ScheduleNotificationRepeatingByDay(int id, const std::string& title, const std::string& text, int hour,
                                          int minute, int days, const std::map<std::string, std::string>& data = {}) {
    _notifications.ScheduleNotificationRepeatingByDay(id, title, text, hour, minute, days, data);
  }
  void CancelNotification(int id) { _notifications.CancelNotification(id); }

  void SetDataBaseUrl(const std::string& url, const std::string& rootName) { _firebase.SetDataBaseUrl(url, rootName); }
  void SaveDataToDatabase(const std::string&, const std::any&) {}
  void GetDataFromDatabase(const std::string&) {}
  void CreateDocRefToFirestore(const std::string&) {}
  void SetFireStoreCollectName(const std::vector<std::string>& names) { _firebase.SetFireStoreCollectName(names); }
  void SaveDataToFirestore(const std::string&, const std::map<std::string, FireStoreData>&,
                           const std::function<void(bool)>& callback) {
    if (callback) callback(true);
  }
  void GetDataFromFirestore(const std::string&) {}

  void SetUMengConfig(const std::string& appKey, const std::string& channelId) { _umeng.SetConfig(appKey, channelId); }
  void SetBuglyConfig(const std::string& appId) { _bugly.SetConfig(appId); }
  void SetAppsFlyerConfig(const std::string& key, const std::string& appId) { _appsFlyer.SetConfig(key, appId); }
  void SetAppsFlyerCheckEventCallback(std::function<bool(const std::string&)> cb) { _appsFlyer.SetCheckEventCallback(std::move(cb)); }
  void StopAppsFlyerTrack(bool stop) { _appsFlyer.StopTrack(stop); }
  void SetKochavaConfig(const std::string& guid, bool needAttr, bool tracking) { _kochava.SetConfig(guid, needAttr, tracking); }
  void SetTiktokConfig(const std::string& appId, const std::string& appName) { _tiktok.SetConfig(appId, appName); }
  void SetTenjinConfig(const std::string& apiKey) { _tenjin.SetConfig(apiKey); }
  void DelayGetTenjinDeeplink() { _tenjin.DelayGetDeeplink(); }
  void StartAnalyticsLevel(const std::string&) {}
  void FinishAnalyticsLevel(const std::string&, bool) {}
  void SubscribeFcmMessage(const std::string&) {}
  void UnsubscribeFcmMessage(const std::string&) {}
  void RequestIDFAPermission() {}
  void SetThirdSdkIDFAPermission(bool allowed) { _facebook._isIDFAPermision = allowed; }
  std::map<std::string, std::string> GetGoogleInstallReferrerInfo() const { return {}; }
  int GetStandDpi() const { return _common.GetStandDpi(); }
  bool HasCutoutInScreen() const { return _common.HasCutoutInScreen(); }
  int GetCutoutSize() const { return _common.GetCutoutSize(); }
  bool HasBangs() const { return _common.HasBangs(); }
  int GetBangsHeight() const { return _common.GetBangsHeight(); }

  // The adapters, for the callbacks that come back to them on the main thread, and for tests.
  ThirdInnerSdk::FirebaseSDK& firebase() { return _firebase; }
  ThirdInnerSdk::RemoteConfig& remoteConfig() { return _remoteConfig; }
  ThirdInnerSdk::FacebookSDK& facebook() { return _facebook; }
  ThirdInnerSdk::CommonManager& common() { return _common; }
  ThirdInnerSdk::TenjinManager& tenjin() { return _tenjin; }

 private:
  friend class SingletonBase<ThirdSDK>;
  ThirdSDK();

  ThirdInnerSdk::RemoteConfig _remoteConfig;
  ThirdInnerSdk::FirebaseSDK _firebase{_remoteConfig};
  ThirdInnerSdk::FacebookSDK _facebook;
  ThirdInnerSdk::CommonManager _common;
  ThirdInnerSdk::AppsFlyerManager _appsFlyer;
  ThirdInnerSdk::BuglyManager _bugly;
  ThirdInnerSdk::UMengManager _umeng;
  ThirdInnerSdk::KochavaManager _kochava;
  ThirdInnerSdk::TenjinManager _tenjin;
  ThirdInnerSdk::TiktokManager _tiktok;
  ThirdInnerSdk::HuaweiManager _huawei;
  ThirdInnerSdk::UTNotificationsManager _notifications;
  int _logHook = 0;  // engine log subscription; 0: none
};

}  // namespace tangent::ThirdSdk
