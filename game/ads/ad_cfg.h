#pragma once
// The ad configuration: one JSON document naming every unit the game may load, how units are
// grouped into fallback lists, and which groups serve which ad scene. Its keys are the field
// names below; keys without a field are ignored and missing keys keep the defaults.
//
// The document comes from outside (the remote value "Ad_Cfg_V1", or the packaged "cfg/AdCfg"),
// so ReadAdCfg trusts nothing in it: what is broken is reported and left out, and what is left
// always holds together. A unit with an unknown format or a duplicate code, numbers out of
// range, a group with no known unit, a scene's reference to a group that does not exist: each
// is one problem line, and the rest of the document stands. Only text that is not a JSON object
// gives no configuration at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ad_def.h"

namespace tangent::Ad {

struct AdUnitRawData {
  float reqcd = 0;  // seconds of request cool-down after a load error
  std::string code;
  std::string unit;  // the network's unit id
  float delay = 0, delayRatio = 0;
  int weight = 0;    // higher loads first
  std::string platform;
  std::string format;
  AD_CHANNEL adChannel = AD_CHANNEL::GOOGLE;  // from platform
  AD_TYPE adType = AD_TYPE::NONE;             // from format
};

struct AdUnitBrief {
  std::string unit;
  int weight = 0;
};

struct AdGroupRawData {
  std::string code;
  int policy = 0, limits = 0;
  int cooldown = 0;  // seconds; 0 or less: none
  std::vector<AdUnitBrief> units;
};

struct AdGroupBrief {
  std::string group;
  GROUP_POLICY policy = GROUP_POLICY::NONE;
  int weight = 0;  // for DAILY_CNT_LIMIT: the daily show limit
};

struct AdSceneInfo {
  std::string code;
  std::string subType;
  int interval = 0;
  std::vector<AdGroupBrief> groups;
  std::vector<AdSceneInfo> countries;  // per-country overrides, `code` a country code
};

struct AdCfg {
  std::string admobApp;
  std::string unityApp, adcolonyApp, mintegralApp, chartboostApp, baiduApp, wmadApp, ironApp, applovinApp, huaweiApp;
  float unitStandLoadSec = 0;  // load time-out for every unit when above 0
  float fbBannerAutoRefreshSec = 0;
  std::vector<AdSceneInfo> scenes;
  std::vector<AdGroupRawData> groups;
  std::vector<AdUnitRawData> units;
};

// Bounds beyond which a number is taken for a mistake.
inline constexpr float kMaxSeconds = 86400;  // a day
inline constexpr int kMaxWeight = 1000000;

// The configuration in `text`, with what was left out in `problems`; nothing when the text is
// not a JSON object.
std::optional<AdCfg> ReadAdCfg(std::string_view text, std::vector<std::string>* problems);

}  // namespace tangent::Ad
