/*
 * Turns game facts into named analytics events. Each Collect method passes a name and a small
 * filling function to Compose, which empties the shared parameter list, lets the function fill it
 * and hands both to the SDK. The list, the SDK reference and the plain settings live in one
 * singleton. Init has to run first, since Compose drops events while the SDK reference is empty.
 */
#include "game/services/analystics_util.h"

#include <charconv>
#include <exception>

#include "game/diagnostics/clog.h"
#include "game/core/singleton_base.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"
#include "platform/util/number_text.h"

namespace tangent {
namespace {

// The SDK is held weakly, so this state does not prolong its life; once the SDK is gone, events
// are dropped just as before Init.
struct AnalyticsState : SingletonBase<AnalyticsState> {
  std::weak_ptr<ThirdSdk::ThirdSDK> _sdk;  // empty until Init
  ThirdSdk::AnalyticsParams _dictParams;
  std::string uid;
  bool isTest = false;
  bool useUMeng = false;
};

AnalyticsState& state() { return AnalyticsState::inst(); }

// Clears the shared map, lets `fill` add the entries and sends; failures stay here.
template <class Fill>
void Compose(const std::string& eventName, Fill fill) {
  AnalyticsState& s = state();
  // The locked pointer keeps the SDK alive until the event has been sent.
  auto sdk = s._sdk.lock();
  if (!sdk) return;
  try {
    // Clearing at the start rather than after sending also removes what an event that failed
    // halfway left behind.
    s._dictParams.clear();
    fill(s._dictParams);
    sdk->SendAnalyticsEvent(eventName, s._dictParams);
  } catch (const std::exception& e) {
    plat::Log::Error("@AnalysticsUtil " + eventName + " failed: " + e.what());
  } catch (...) {
    plat::Log::Error("@AnalysticsUtil " + eventName + " failed");
  }
}

}  // namespace

void AnalysticsUtil::Init() {
  // Called for its effect, not its result: the instance should exist before a weak pointer to it
  // is taken.
  ThirdSdk::ThirdSDK::inst();
  state()._sdk = ThirdSdk::ThirdSDK::weak();
}

// These three return references into the shared state, so callers set the values by assigning to
// the result.
std::string& AnalysticsUtil::uid() { return state().uid; }
bool& AnalysticsUtil::isTest() { return state().isTest; }
bool& AnalysticsUtil::useUMeng() { return state().useUMeng; }

void AnalysticsUtil::CollectGameStart(std::int32_t stageLevel) {
  // Capturing by reference is fine here and in the other methods, because Compose runs the
  // function before it returns and does not store it.
  Compose("game_start", [&](ThirdSdk::AnalyticsParams& p) { p.emplace_back("game_stage", stageLevel); });
}

void AnalysticsUtil::CollectGameEnd(std::int32_t stageLevel, std::int32_t fail, std::int64_t timeParam, std::int32_t skip,
                                    std::int32_t deadCount, const std::string& deathPos) {
  Compose("game_end", [&](ThirdSdk::AnalyticsParams& p) {
    p.emplace_back("game_stage", stageLevel);
    p.emplace_back("fail", fail);
    // A reading of -5 goes out as 0. The zero is spelled as a 64-bit integer so that both arms
    // have the parameter's own type.
    p.emplace_back("game_time", timeParam < 0 ? std::int64_t{0} : timeParam);
    p.emplace_back("skip", skip);
    p.emplace_back("dead_count", deadCount);
    p.emplace_back("dead_pos", deathPos);
  });
}

void AnalysticsUtil::CollectGameFail(std::int32_t stageLevel, std::int64_t timeParam, const std::string& deathPos) {
  Compose("game_fail", [&](ThirdSdk::AnalyticsParams& p) {
    p.emplace_back("game_stage", stageLevel);
    p.emplace_back("game_time", timeParam);
    p.emplace_back("dead_pos", deathPos);
  });
}

void AnalysticsUtil::CollectFbDeepLink(const std::string& url) {
  Compose("from_ad", [&](ThirdSdk::AnalyticsParams& p) { p.emplace_back("source", url); });
}

void AnalysticsUtil::CollectAD(const std::string& strEvent, const std::string& source, const std::string& unit,
                               const std::string& reason, double loadSec, std::int64_t game, std::int64_t fcnt,
                               std::int64_t ftotal, const std::string& scene, const std::string& group,
                               std::int32_t adType, std::int32_t paidType, double paidValue) {
  // Written before Compose and independent of it, so the line appears even when there is no SDK
  // and nothing is sent. It leaves out adType, paidType and paidValue.
  CLog::Log(FormatAdInfo(strEvent, source, unit, reason, loadSec, game, fcnt, ftotal, scene, group));
  Compose(strEvent, [&](ThirdSdk::AnalyticsParams& p) {
    // Source and unit are sent even when empty; the parameters after them are left out at their
    // suppressing value. With loadSec 2.5, game -1, fcnt 1 and the rest suppressed, the event
    // carries source, unit, load_sec and fcnt.
    p.emplace_back("source", source);
    p.emplace_back("unit", unit);
    if (!reason.empty()) p.emplace_back("reason", reason);
    // Only exactly -1 suppresses the time; a load time of 0 is still sent.
    if (loadSec != -1) p.emplace_back("load_sec", loadSec);
    if (game != -1) p.emplace_back("game_name", game);
    if (fcnt != 0) p.emplace_back("fcnt", fcnt);
    if (ftotal != 0) p.emplace_back("ftotal", ftotal);
    if (!scene.empty()) p.emplace_back("scene", scene);
    if (!group.empty()) p.emplace_back("group", group);
    if (adType != -1) p.emplace_back("adType", adType);
    if (paidType != 0) p.emplace_back("paidType", paidType);
    if (paidValue != 0) p.emplace_back("paidValue", paidValue);
  });
}

std::string AnalysticsUtil::FormatNumber(double value) { return plat::ShortestText(value); }

// Unlike the event, the line shows suppressed values too: an unset load time reads "loadSec :
// [-1]" and an empty reason "r : []". FormatNumber is used for the time because std::to_string
// would print 2.5 as "2.500000".
std::string AnalysticsUtil::FormatAdInfo(const std::string& strEvent, const std::string& source, const std::string& unit,
                                         const std::string& reason, double loadSec, std::int64_t game, std::int64_t fcnt,
                                         std::int64_t ftotal, const std::string& scene, const std::string& group) {
  return "CollectAdInfo e : [" + strEvent + "] source : [" + source + "] unit : [" + unit + "] r : [" + reason +
         "] loadSec : [" + FormatNumber(loadSec) + "] game : [" + std::to_string(game) + "] fcnt : [" +
         std::to_string(fcnt) + "] ftotal : [" + std::to_string(ftotal) + "] scene : [" + scene + "] group : [" +
         group + "]";
}

}  // namespace tangent
