#pragma once
// The vocabulary of the outside-service bridge: the events services report back on, the
// services that can be started, and the records passed through the facade.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tangent::ThirdSdk {

// Event ids on ThirdEvent; the numbers are shared with the services' own code and kept as they
// stand (14-19 are unused).
enum class THIRD_EVENT_TYPE : std::int32_t {
  TET_FIREBASE_CHECK_DEPENDENCIES = 0,
  TET_FIREBASE_INIT_COMPLETE = 1,
  TET_FIREBASE_INIT_FAILURE = 2,
  TET_FIREBASE_LOGIN_UPDATE = 3,
  TET_FIREBASE_LOGIN_SUCCESS = 4,
  TET_FIREBASE_LOGOUT = 5,
  TET_FIREBASE_DEEP_LINK_URL = 6,
  TET_FIREBASE_GET_USER_DATA_FROM_DTTABASE = 7,
  TET_FIREBASE_GET_USER_DATA_FROM_FIRESTORE = 8,
  TET_FB_INIT_COMPLETE = 9,
  TET_FB_LOGIN_SUCCESS = 10,
  TET_FB_SHARE = 11,
  TET_FB_INVITE = 12,
  TET_FB_DEEP_LINK_URL = 13,
  TET_FCM_MESSAGE = 20,
  TET_NOTIFICATIONS_CLICK = 21,
  TET_NOTIFICATIONS_MESSAGE = 22,
  TET_REMOTE_CONFIG_SUCCESS = 23,
  TET_GOOGLE_LOGIN_FAILURE = 24,
  TET_UMENG_INIT_COMPLETE = 25,
  TET_APPSFLYER_DEEP_LINK_URL = 26,
  TET_BAIDUAD_NOTIFY = 27,
  TET_KOCHAVA_ATTR = 28,
  TET_KOCHAVA_CREATIVE = 29,
  TET_TAURUS_ADS_NOTIFY = 30,
  TET_HUAWEI_ANALYTICS_INIT_COMPLETE = 31,
  TET_IDFA_PERMISSION_REQ_COMPLETE = 32,
  TET_TENJIN_DEEP_LINK_URL = 33,
  TET_GOOGLE_INSTALL_REFERRER = 34,
};
// The member's name, for logs ("TET_FB_DEEP_LINK_URL"); the number for an unknown value.
std::string EventName(THIRD_EVENT_TYPE type);

enum class THIRD_SDK_TYPE : std::int32_t {
  TST_FACEBOOK = 0,
  TST_FIREBASE = 1,
  TST_UTNOTIFICATIONS = 2,
  TST_UMENG = 4,
  TST_BUGLY = 5,
  TST_APPSFLYER = 6,
  TST_KOCHAVA = 7,
  TST_TIKTOK = 8,
  TST_HUAWEI = 9,
  TST_TENJIN = 10,
};
std::string EventName(THIRD_SDK_TYPE type);

enum class FIRESTORE_DATA_TYPE : std::int32_t { FSDT_NORMAL = 0, FSDT_INCREMENT = 1, FSDT_SERVERTIME = 2 };

struct FireStoreData {
  FIRESTORE_DATA_TYPE DataType = FIRESTORE_DATA_TYPE::FSDT_NORMAL;
  std::any DataValue;
};
struct FcmData {
  std::string NotifyBody;
  std::map<std::string, std::string> Data;
};
struct UTNotifyData {
  int Id = 0;
  std::map<std::string, std::string> Data;
};
struct AppsFlyerConversionData {
  std::string af_adset_id;
  std::string af_channel;
  std::string is_first_launch;
};

// An analytics event's parameters in the order they were added: name and boxed value
// (std::int32_t, std::int64_t, double or std::string).
using AnalyticsParams = std::vector<std::pair<std::string, std::any>>;

}  // namespace tangent::ThirdSdk
