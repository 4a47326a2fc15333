/*
 * Holds the table of units by code and the state each unit moves through. Request marks a unit
 * LOADING and queues it in AdReqCenter, which later calls LoadAd; OnLoaded or OnError then ends
 * the load and frees the slot through calleeLoadFeedback. A show goes from SHOWUP to IMPRESSION
 * and ends in OnClose or OnShowFailed. Listeners are not called directly but through tasks posted
 * with ADUtil::PostMain.
 */
#include "game/ads/ad_unit_base.h"

#include "game/ads/ad_monitor.h"
#include "game/ads/ad_req_center.h"
#include "game/ads/ad_util.h"
#include "game/ads/adapters/ggo_ad_broker.h"
#include "game/core/per_run.h"
#include "platform/core/log.h"

namespace tangent::Ad {
namespace {
PerRun<std::map<std::string, std::shared_ptr<ADUnitBase>>> _dictUnit;
float Now() { return ADUtil::realtimeSinceStartup(); }
}  // namespace

std::shared_ptr<ADUnitBase> ADUtil::GenUnit(const AdUnitRawData& raw) {
  // A unit of another channel gives null, and BuildUnits leaves it out.
  if (raw.adChannel != AD_CHANNEL::GOOGLE) return nullptr;
  // A factory that has been set takes the place of the broker.
  if (auto& factory = unitFactory()) return factory(raw);
  return GgoAdBroker::GenUnit(raw);
}

void ADUnitBase::BuildUnits(const std::vector<AdUnitRawData>& arrInfos) {
  ClearUnits();
  auto& dict = _dictUnit.get();
  for (const AdUnitRawData& info : arrInfos) {
    auto unit = ADUtil::GenUnit(info);
    if (!unit) continue;
    // emplace keeps the first unit under a code, so the second is disposed of here.
    if (!dict.emplace(info.code, unit).second) {
      plat::Log::Error("@ADUnitBase the unit code " + info.code + " is used twice; the second is not built");
      unit->Dispose();
    }
  }
}

std::shared_ptr<ADUnitBase> ADUnitBase::FetchUnit(const std::string& name) {
  auto& dict = _dictUnit.get();
  auto it = dict.find(name);
  return it == dict.end() ? nullptr : it->second;
}

void ADUnitBase::ClearUnits() {
  // Units leave the table before they are disposed of. Whoever still holds a shared pointer keeps
  // the object alive, but without listeners.
  auto gone = std::move(_dictUnit.get());
  _dictUnit.get().clear();
  for (auto& [code, unit] : gone) unit->Dispose();
}

// This is the live table: a rebuild or clear during a walk over it would invalidate the iterators.
const std::map<std::string, std::shared_ptr<ADUnitBase>>& ADUnitBase::units() { return _dictUnit.get(); }

void ADUnitBase::Dispose() {
  calleeClose.Clear();
  calleeFail.Clear();
  calleeLoadFeedback.Clear();
}

void ADUnitBase::InitUint(const AdUnitRawData& info) {
  _curState = _preState = AD_UNIT_STATE::INIT;
  _ch = info.adChannel;
  _strCh = ChannelName(_ch);
  _type = info.adType;
  _code = info.code;
  _key = info.unit;
  _reqItvSec = info.reqcd;
}

void ADUnitBase::Request(bool isBackUp, int gameName) {
  _gameName = gameName;
  _preState = _curState;
  // Set before queueing, so a unit still waiting for a slot already counts as loading.
  _curState = AD_UNIT_STATE::LOADING;
  AdReqCenter::inst().LoadAd(_code);
}

void ADUnitBase::LoadAd() {
  // The time-out starts here, at dispatch, not at Request, so time spent in the queue does not
  // count.
  _reqStartTime = Now();
  Collect(AD_UNIT_EVT::REQUEST, "", -1, _gameName);
}

void ADUnitBase::RebuildRawUnit() { _curState = _preState = AD_UNIT_STATE::INIT; }
void ADUnitBase::DisposeRawUnit() { _curState = AD_UNIT_STATE::CLOSED; }

void ADUnitBase::GroupShow(const std::string& group, const std::string& sceneName) {
  plat::Log::Info("GroupShow with group name" + group);
  _lastGroupShown = group;
  _lastSceneShown = sceneName;
  Show();
}

void ADUnitBase::Show() {
  // A reward earned in an earlier show must not carry over to this one.
  _canBeRewared = false;
  _curState = AD_UNIT_STATE::SHOWUP;
  AdMonitor::OnUnitShow(_type);
}

void ADUnitBase::DetectRequestConflict() {
  if (_curState == AD_UNIT_STATE::LOADING) Collect(AD_UNIT_EVT::ERROR, "Request On Loading");
}

void ADUnitBase::DetectAbandoned() {
  if (_abandoned) Dispose();
}

bool ADUnitBase::onReqCD() const {
  // -1 stands for no failure so far. With an interval of 30 and a failure at 100, requests are
  // held back until 130.
  if (_lastErrorTime == -1) return false;
  return Now() - _lastErrorTime < _reqItvSec;
}

bool ADUnitBase::isLoadOvertime() const {
  return _curState == AD_UNIT_STATE::LOADING && _reqStartTime > 0 && Now() - _reqStartTime > ADUtil::unitLoadOvertimeSec();
}

void ADUnitBase::OnLoaded() {
  _curState = AD_UNIT_STATE::LOADED;
  // Posted after the state change, so the request centre finds the unit no longer loading when it
  // hears of it.
  LoadFeedback();
  _lastLoadedTime = Now();
  // The load time is reported only while a start is on record; resetting it below means a repeated
  // call reports nothing.
  if (_reqStartTime != -1) {
    devLoadSec = Now() - _reqStartTime;
    Collect(AD_UNIT_EVT::LOADED, "", devLoadSec);
  }
  _reqStartTime = -1;
  if (_abandoned) Dispose();
}

void ADUnitBase::OnError(const std::string& errorMsg) {
  devLastError = errorMsg;
  _curState = AD_UNIT_STATE::ERROR;
  _lastErrorTime = Now();
  // The load is over: its time-out no longer runs.
  _reqStartTime = -1;
  LoadFeedback();
  if (!errorMsg.empty()) Collect(AD_UNIT_EVT::ERROR, errorMsg);
  // Dispose clears calleeFail, so an abandoned unit's failure does not reach the fail listeners
  // and no fallback starts from it.
  if (_abandoned) Dispose();
  if (!calleeFail.empty()) PostToListeners(&ADUnitBase::calleeFail);
}

void ADUnitBase::OnImpression() {
  _curState = AD_UNIT_STATE::IMPRESSION;
  // Seconds the ad sat loaded before it was seen, or -1 when no load time is known.
  const double waited = _lastLoadedTime >= 0 ? Now() - _lastLoadedTime : -1;
  Collect(AD_UNIT_EVT::SHOWED, "", waited, ADUtil::LastGameName(), _lastSceneShown, _lastGroupShown);
}

void ADUnitBase::OnClick() { Collect(AD_UNIT_EVT::CLICK); }

void ADUnitBase::OnPaid(int adType, int paidType, std::int64_t paidValue) {
  // The value arrives in millionths: 1500000 is reported as 1.5.
  Collect(AD_UNIT_EVT::PAID, "", -1, -1, "", "", adType, paidType, static_cast<double>(paidValue) / 1000000.0);
}

void ADUnitBase::OnClose() {
  _curState = AD_UNIT_STATE::CLOSED;
  AdMonitor::OnUnitClose(_type);
  Collect(AD_UNIT_EVT::CLOSE, "", -1, _gameName);
  if (!calleeClose.empty()) PostToListeners(&ADUnitBase::calleeClose);
}

// A failed show ends like a close: Show already counted the ad as on screen, so the count is taken
// back, and the close listeners are told because a scene may be waiting. The error time also
// starts the request interval.
void ADUnitBase::OnShowFailed(const std::string& errorMsg) {
  devLastError = errorMsg;
  _curState = AD_UNIT_STATE::ERROR;
  _lastErrorTime = Now();
  _canBeRewared = false;
  AdMonitor::OnUnitClose(_type);
  if (!errorMsg.empty()) Collect(AD_UNIT_EVT::ERROR, errorMsg);
  if (!calleeClose.empty()) PostToListeners(&ADUnitBase::calleeClose);
}

void ADUnitBase::LoadFeedback() {
  if (!calleeLoadFeedback.empty()) PostToListeners(&ADUnitBase::calleeLoadFeedback);
}

void ADUnitBase::PostToListeners(ADExternalHandleDef::calleeUnitBack ADUnitBase::*listeners) {
  // The task holds only a weak pointer, so a unit freed before it runs is skipped. The listeners
  // are read when the task runs, not when it is posted, so a Dispose in between silences the call.
  // A unit must be owned by a shared_ptr, or the weak pointer is empty and nobody hears.
  ADUtil::PostMain([weak = weak_from_this(), listeners] {
    if (auto self = weak.lock()) {
      // A copy: a listener may remove itself or others while the call runs.
      auto copy = (*self).*listeners;
      copy(self.get());
    }
  });
}

// Adds the unit's channel and code to each event, so callers pass only what differs.
void ADUnitBase::Collect(const char* evt, const std::string& reason, double loadSec, std::int64_t game, const std::string& scene,
                         const std::string& group, std::int32_t adType, std::int32_t paidType, double paidValue) const {
  ADUtil::Collect(evt, _strCh, _code, reason, loadSec, game, scene, group, adType, paidType, paidValue);
}

}  // namespace tangent::Ad
