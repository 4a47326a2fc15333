#pragma once
// The advertising layer's shared vocabulary: networks, formats, unit states, group policies, the
// analytics event names of ad facts, and the ad scenes the game names. The numbers are fixed:
// they appear in analytics.
#include <array>
#include <string>

namespace tangent::Ad {

enum class AD_CHANNEL { GOOGLE = 0, FACEBOOK, UNITYADS, ADCOLONY, MINTEGRAL, CHARTBOOST, BAIDUAD, WMAD, IRON, APPLOVIN, HUAWEI, NONE };
enum class AD_TYPE { BANNER = 0, INTERSTITIAL, VIDEO, NATIVE, NATIVE_INTERSTITIAL, NATIVE_BANNER, NONE };
enum class NATIVE_STYLE { NONE = 0, NORMAL, SMALL };
enum class GROUP_POLICY { NONE = 0, SEQUENCE, DAILY_CNT_LIMIT, END };
enum class AD_UNIT_STATE { INIT = 0, LOADING, LOADED, ERROR, SHOWUP, IMPRESSION, CLOSED };

const char* Name(AD_TYPE type);
const char* Name(AD_UNIT_STATE state);

// A unit's channel as analytics names it (its `source`), indexed by AD_CHANNEL 0..10.
inline constexpr std::array<const char*, 11> AD_CHANNEL_NAME = {
    "admob", "facebook", "unity", "adcolony", "mintegral", "chartboost", "baidu", "wmad", "iron", "applovin", "huawei"};
// "" for NONE.
std::string ChannelName(AD_CHANNEL channel);

// Analytics event names of ad facts.
struct AD_UNIT_EVT {
  static constexpr const char* REQUEST = "ad_request";
  static constexpr const char* ERROR = "ad_error";
  static constexpr const char* LOADED = "ad_loaded";
  static constexpr const char* SHOWED = "ad_showed";
  static constexpr const char* CLICK = "ad_clicked";
  static constexpr const char* THROTTLE = "ad_throttle";
  static constexpr const char* CLOSE = "ad_close";
  static constexpr const char* CHECK = "ad_check";
  static constexpr const char* PAID = "ad_paid";
  static constexpr const char* SCENE_SHOW = "ad_scene_show";
  static constexpr const char* NATIVE_INTERSTITIAL_TRAP = "ad_native_insert_trap";
};

// The places in the game where an ad may appear.
struct AdSceneName {
  static constexpr const char* SCN_VIDEO_REVIVE = "scn_video_relive";
  static constexpr const char* SCN_VIDEO_SKIP = "scn_video_skip";
  static constexpr const char* SCN_INSERT_GAME_START = "scn_insert_game_start";
  static constexpr const char* SCN_BANNER = "scn_banner";
  static constexpr const char* SCN_INSERT_START = "scn_insert_start";
  static constexpr const char* SCN_INSERT_NOCD = "scn_insert_nocd";
  static constexpr const char* SCN_VIDEO_POWER = "scn_video_power";
  static constexpr const char* SCN_VIDEO_HINT = "scn_video_hint";
  static constexpr const char* SCN_VIDEO_TIME = "scn_video_time";
  static constexpr const char* SCN_VIDEO_KEYS = "scn_video_keys";
  static constexpr const char* SCN_VIDEO_RWD = "scn_video_settle";
  static constexpr const char* SCN_VIDEO_HOME_ASK = "scn_video_ask";
};

}  // namespace tangent::Ad
