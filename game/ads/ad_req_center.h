#pragma once
// The request queue: at most _maxCnt network loads run at once (5 as standard), and loads that
// wait go out heaviest unit first. When every slot has been busy for longer than the load
// time-out since the last dispatch, the limit grows by one per Process; each load feedback
// brings a raised limit back down by one, never below 5.
#include <list>
#include <set>
#include <string>

#include "game/core/singleton_base.h"

namespace tangent::Ad {

class ADUnitBase;

class AdReqCenter : public SingletonBase<AdReqCenter> {
 public:
  static constexpr int STD_MAX_CNT = 5;

  void LoadAd(const std::string& unitCode);
  void Process();
  void ConcurrentExpandsionCheck();
  void OnUnitFeedback(ADUnitBase* unit);
  void CancelAdInPending(const std::string& unitCode);
  void RemovePendingBanner();
  // Per frame: waiting loads go out as soon as a slot frees, also when a load runs past its
  // time-out (its slot is given back then: a load that never answers keeps no slot).
  void OnUpdate();

  int maxCnt() const { return _maxCnt; }
  int curLoadingCnt() const { return _curLoadingCnt; }
  const std::list<std::string>& pending() const { return _lstPendingUnitCode; }

 private:
  friend class SingletonBase<AdReqCenter>;
  AdReqCenter() = default;
  int _maxCnt = STD_MAX_CNT;
  std::list<std::string> _lstPendingUnitCode;
  int _curLoadingCnt = 0;
  float _lastReqTimeMark = 0;
  std::set<std::string> _inFlight;  // codes dispatched and neither fed back nor overtime

  void FreeOvertimeSlots();
};

}  // namespace tangent::Ad
