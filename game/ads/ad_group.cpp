/*
 * Runs each group as a fallback list of shared units, in configuration order. Show takes the first
 * unit that is ready; loading asks for one unit at a time, and when that one fails the walk moves
 * on to the next. Several groups may listen to one unit, so ADCenter's subscriptions decide which
 * of them react to its failure or close. The listeners capture the group, so ReleaseUnits must run
 * before a group goes away.
 */
#include "game/ads/ad_group.h"

#include <algorithm>

#include "game/ads/ad_center.h"
#include "game/ads/ad_monitor.h"
#include "game/ads/ad_unit_base.h"
#include "game/core/per_run.h"
#include "platform/core/log.h"

namespace tangent::Ad {
namespace {
PerRun<std::map<std::string, std::unique_ptr<ADGroup>>> _dictGroup;
// The identities of a group's two listeners on each of its units.
const char kFailKey = 0, kCloseKey = 0;

bool ContainBanner(const AdGroupRawData& info) {
  return std::any_of(info.units.begin(), info.units.end(), [](const AdUnitBrief& b) {
    auto unit = ADUnitBase::FetchUnit(b.unit);
    return unit && (unit->type() == AD_TYPE::BANNER || unit->type() == AD_TYPE::NATIVE_BANNER);
  });
}
}  // namespace

void ADGroup::BuildGroups(const std::vector<AdGroupRawData>& arrInfos) {
  ClearGroups();
  auto& dict = _dictGroup.get();
  for (const AdGroupRawData& info : arrInfos) {
    std::unique_ptr<ADGroup> group = ContainBanner(info) ? std::make_unique<BannerGroup>() : std::make_unique<ADGroup>();
    group->_info = info;
    group->InitUnits();
    const int cooldown = info.cooldown;
    if (!dict.emplace(info.code, std::move(group)).second) {
      plat::Log::Error("@ADGroup the group code " + info.code + " is used twice; the second is not built");
      continue;
    }
    AdMonitor::OnGroupInit(cooldown);
  }
}

ADGroup* ADGroup::FetchGroup(const std::string& id) {
  auto& dict = _dictGroup.get();
  auto it = dict.find(id);
  return it == dict.end() ? nullptr : it->second.get();
}

void ADGroup::ClearGroups() {
  // The table is emptied before the units are released, so a lookup meanwhile finds no
  // half-released group. The clear() is needed because a moved-from map has unspecified contents.
  auto gone = std::move(_dictGroup.get());
  _dictGroup.get().clear();
  for (auto& [code, group] : gone) {
    group->calleeClose.Clear();
    group->ReleaseUnits();
  }
}

void ADGroup::InitUnits() {
  _lstUnits.clear();
  for (const AdUnitBrief& brief : _info.units) {
    auto unit = ADUnitBase::FetchUnit(brief.unit);
    if (!unit) continue;
    _lstUnits.push_back(unit);
    unit->calleeFail.Add([this](ADUnitBase* u) { OnUnitFail(u); }, this, &kFailKey);
    unit->calleeClose.Add([this](ADUnitBase* u) { OnUnitClose(u); }, this, &kCloseKey);
  }
}

void ADGroup::ReleaseUnits() {
  calleeClose.Clear();
  for (auto& unit : _lstUnits) {
    unit->calleeFail.Remove(this, &kFailKey);
    unit->calleeClose.Remove(this, &kCloseKey);
  }
  _lstUnits.clear();
}

bool ADGroup::isAvaiable() const {
  return std::any_of(_lstUnits.begin(), _lstUnits.end(), [](const auto& u) { return u->IsUnitAvaiable(); });
}

// True when a new load is needed. Otherwise it also subscribes the group to the unit that is ready
// or busy, so the group hears of its failure or close even if another group asked for it.
bool ADGroup::CheckGroup4Load() {
  for (auto& unit : _lstUnits) {
    const bool busy = !unit->occupied() && ((unit->isLoading() && !unit->isLoadOvertime()) || unit->showing());
    if (unit->IsUnitAvaiable() || busy) {
      ADCenter::Subscribe(code(), unit->code());
      return false;
    }
  }
  return true;
}

// Leaves "exist" when no load is needed or each unit is occupied, "cd" when units were passed over
// and none was left to ask, and "add" when a request went out. With A on cool-down and B free, A
// sets "cd", then B sets "add" and is requested.
void ADGroup::LoadSingleUnit(std::string& result) {
  result = "exist";
  if (!CheckGroup4Load()) return;
  for (auto& unit : _lstUnits) {
    if (unit->occupied()) continue;
    if (unit->onReqCD() || unit->isLoadOvertime()) {
      result = "cd";
      continue;
    }
    result = "add";
    ADCenter::Subscribe(code(), unit->code());
    unit->Request(false, -1);
    return;
  }
}

void ADGroup::Show(const std::string& sceneName) {
  for (auto& unit : _lstUnits) {
    if (!unit->IsUnitAvaiable()) continue;
    // Comes before GroupShow, because OnUnitClose ignores a close for a group without a
    // subscription.
    ADCenter::Subscribe(code(), unit->code());
    // The unit may be shown and closed at once (a native view handed out): hold it meanwhile.
    auto hold = unit;
    hold->GroupShow(code(), sceneName);
    if (_info.cooldown > 0) AdMonitor::OnGroupShow(_info.cooldown);
    return;
  }
}

std::shared_ptr<ADUnitBase> ADGroup::FetchAvaiableNativeUnit() const {
  for (const auto& unit : _lstUnits)
    if (unit->IsUnitAvaiable()) return dynamic_cast<INativeUnit*>(unit.get()) ? unit : nullptr;
  return nullptr;
}

void ADGroup::OnUnitFail(ADUnitBase* unit) { WalkAfterFailure(unit); }

void ADGroup::WalkAfterFailure(ADUnitBase* unit) {
  if (!ADCenter::HasSubscribe(code(), unit->code())) return;
  ADCenter::UnSubscribe(code(), unit->code());
  auto it = std::find_if(_lstUnits.begin(), _lstUnits.end(), [unit](const auto& u) { return u.get() == unit; });
  if (it == _lstUnits.end()) return;
  for (++it;; ++it) {
    if (it == _lstUnits.end()) {
      plat::Log::Info("All unit Failed");
      // The walk only goes forward and an earlier unit may be ready by now, so the failure is
      // passed on only when no unit is available.
      if (!calleeFailed.empty() && !isAvaiable()) calleeFailed(code());
      return;
    }
    auto& next = *it;
    if (next->IsUnitAvaiable() || next->isLoading() || next->showing()) return;
    if (next->onReqCD()) continue;
    ADCenter::Subscribe(code(), next->code());
    next->Request(false, -1);
    return;
  }
}

void ADGroup::OnUnitClose(ADUnitBase* unit) {
  if (!ADCenter::HasSubscribe(code(), unit->code())) return;
  ADCenter::UnSubscribe(code(), unit->code());
  // Another group showed the unit: this one only lost its stock, so it asks for a load if nothing
  // else is ready.
  if (unit->lastGroupShown() != code()) {
    if (!isAvaiable()) {
      std::string result;
      LoadSingleUnit(result);
    }
    return;
  }
  AdMonitor::OnGroupClose(_info.cooldown);
  if (!calleeClose.empty()) {
    // Copied and cleared before the call, so the listener runs once and may register a new one
    // from inside.
    auto once = calleeClose;
    calleeClose.Clear();
    once(unit->canVideoReward());
  }
}

int ADGroup::DevFetchState() const {
  // The numbers are those of AD_UNIT_STATE, where 2 is LOADED. With nothing ready, the last unit
  // in the list speaks for the group.
  if (isAvaiable()) return 2;
  if (_lstUnits.empty()) return 0;
  const auto& last = _lstUnits.back();
  if (last->isLoading() || last->failed()) return static_cast<int>(last->state());
  return 0;
}

std::shared_ptr<ADUnitBase> ADGroup::DevFetchUnit(const std::string& code) const {
  for (const auto& unit : _lstUnits)
    if (unit->code() == code) return unit;
  return nullptr;
}

void BannerGroup::OnUnitFail(ADUnitBase* unit) {
  // Must come before the walk, which removes the subscription tested here. A lone unit is not
  // rebuilt.
  if (_lstUnits.size() > 1 && ADCenter::HasSubscribe(code(), unit->code())) unit->RebuildRawUnit();
  WalkAfterFailure(unit);
}

}  // namespace tangent::Ad
