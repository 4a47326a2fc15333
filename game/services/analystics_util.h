#pragma once
// The game's one place that composes analytics events: a game fact (a level started, ended or
// was lost; an ad was requested, loaded, shown, closed, paid; an app link brought the player)
// becomes an event name and its parameters, in a fixed order, for the bridge
// (ThirdSDK::SendAnalyticsEvent), which drops ignored names.
//
// Nothing is sent, and nothing queued, before Init. A failure while composing or sending is
// logged as an error and never reaches the caller. Main thread only: the one parameter map
// is reused by every event.
#include <cstdint>
#include <string>

#include "game/services/third_sdk_types.h"

namespace tangent {

namespace ThirdSdk {
class ThirdSDK;
}

class AnalysticsUtil {
 public:
  static void Init();

  static void CollectGameStart(std::int32_t stageLevel);
  // `timeParam` is the attempt's play time in seconds; a negative reading is sent as 0.
  static void CollectGameEnd(std::int32_t stageLevel, std::int32_t fail, std::int64_t timeParam, std::int32_t skip,
                             std::int32_t deadCount, const std::string& deathPos);
  static void CollectGameFail(std::int32_t stageLevel, std::int64_t timeParam, const std::string& deathPos);
  static void CollectFbDeepLink(const std::string& url);
  // Values that suppress a parameter: "" for texts, -1 for loadSec, game and adType, 0 for
  // fcnt, ftotal, paidType and paidValue.
  static void CollectAD(const std::string& strEvent, const std::string& source, const std::string& unit,
                        const std::string& reason, double loadSec, std::int64_t game, std::int64_t fcnt,
                        std::int64_t ftotal, const std::string& scene, const std::string& group, std::int32_t adType,
                        std::int32_t paidType, double paidValue);

  // The signed-in user id (not sent), and two flags nothing reads.
  static std::string& uid();
  static bool& isTest();
  static bool& useUMeng();

  // The diagnostic line CollectAD writes, for its callers' tests.
  static std::string FormatAdInfo(const std::string& strEvent, const std::string& source, const std::string& unit,
                                  const std::string& reason, double loadSec, std::int64_t game, std::int64_t fcnt,
                                  std::int64_t ftotal, const std::string& scene, const std::string& group);
  // A double as the log shows it: the shortest text that reads back the same ("2.5", "-1").
  static std::string FormatNumber(double value);
};

}  // namespace tangent
