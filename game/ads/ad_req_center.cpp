#include "game/ads/ad_req_center.h"

#include <algorithm>

#include "game/ads/ad_center.h"
#include "game/ads/ad_unit_base.h"
#include "game/ads/ad_util.h"

namespace tangent::Ad {

namespace {
// The feedback listener's identity on a unit: one per unit, the request centre's.
const char kFeedbackKey = 0;
}  // namespace

void AdReqCenter::LoadAd(const std::string& unitCode) {
  if (std::find(_lstPendingUnitCode.begin(), _lstPendingUnitCode.end(), unitCode) != _lstPendingUnitCode.end()) return;
  _lstPendingUnitCode.push_back(unitCode);
  // Stable: equal weights keep the order they came in.
  _lstPendingUnitCode.sort([](const std::string& a, const std::string& b) { return ADCenter::SortReq(a, b) < 0; });
  Process();
}

void AdReqCenter::Process() {
  if (_lstPendingUnitCode.empty()) return;
  FreeOvertimeSlots();
  ConcurrentExpandsionCheck();
  if (_curLoadingCnt >= _maxCnt) return;
  const std::string code = _lstPendingUnitCode.front();
  _lstPendingUnitCode.pop_front();
  auto unit = ADUnitBase::FetchUnit(code);
  if (!unit) {
    Process();  // a code whose unit went with a redeployment: the next may go
    return;
  }
  unit->calleeLoadFeedback.Clear();
  unit->calleeLoadFeedback.Add([](ADUnitBase* u) { AdReqCenter::inst().OnUnitFeedback(u); }, this, &kFeedbackKey);
  ++_curLoadingCnt;
  _inFlight.insert(code);
  _lastReqTimeMark = ADUtil::realtimeSinceStartup();
  unit->LoadAd();
}

void AdReqCenter::ConcurrentExpandsionCheck() {
  if (_curLoadingCnt >= _maxCnt && ADUtil::IsUnitLoadOvertime(_lastReqTimeMark)) ++_maxCnt;
}

void AdReqCenter::OnUnitFeedback(ADUnitBase* unit) {
  if (_maxCnt > STD_MAX_CNT) --_maxCnt;
  // A load already given up for its time-out gave its slot back then.
  if (unit && _inFlight.erase(unit->code()) && _curLoadingCnt > 0) --_curLoadingCnt;
  Process();
}

void AdReqCenter::FreeOvertimeSlots() {
  for (auto it = _inFlight.begin(); it != _inFlight.end();) {
    auto unit = ADUnitBase::FetchUnit(*it);
    if (unit && unit->isLoading() && !unit->isLoadOvertime()) {
      ++it;
      continue;
    }
    // Overtime, answered (its feedback on its way), or gone with a redeployment: the slot is free.
    if (unit) unit->calleeLoadFeedback.Remove(this, &kFeedbackKey);
    it = _inFlight.erase(it);
    if (_curLoadingCnt > 0) --_curLoadingCnt;
  }
}

void AdReqCenter::OnUpdate() {
  if (!_lstPendingUnitCode.empty()) Process();
}

void AdReqCenter::CancelAdInPending(const std::string& unitCode) { _lstPendingUnitCode.remove(unitCode); }

void AdReqCenter::RemovePendingBanner() {
  _lstPendingUnitCode.remove_if([](const std::string& code) {
    auto unit = ADUnitBase::FetchUnit(code);
    return unit && unit->type() == AD_TYPE::BANNER;
  });
}

}  // namespace tangent::Ad
