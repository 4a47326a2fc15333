/*
 * Turns a scene name into a group: Load asks the scene's groups to load in list order, and Show
 * takes the first one that can show now. Show moves the caller's callbacks into a listener on the
 * group, and the group's close puts them back and runs OnGroupClose, which calls them once. Shows
 * and closes are also written to AdShownLog, and daily-limited groups are counted after a show so
 * that the next load can read the count.
 */
#include "game/ads/ad_scene.h"

#include "game/ads/ad_group.h"
#include "game/ads/ad_monitor.h"
#include "game/ads/ad_shown_log.h"
#include "game/ads/ad_unit_base.h"
#include "game/ads/ad_util.h"
#include "game/core/per_run.h"

namespace tangent::Ad {
namespace {
PerRun<std::map<std::string, std::unique_ptr<ADSceneBase>>> _dictScene;
// Only the address matters: with the scene pointer it identifies the scene's listener on a group.
const char kGroupCloseKey = 0;

// Read from the units themselves, not from counters: a unit that went away while on screen
// (a redeployment) must not block every later show.
bool FullScreenAdUp() {
  for (const auto& [code, unit] : ADUnitBase::units()) {
    const AD_TYPE t = unit->type();
    if (unit->showing() && (t == AD_TYPE::INTERSTITIAL || t == AD_TYPE::VIDEO || t == AD_TYPE::NATIVE_INTERSTITIAL)) return true;
  }
  return false;
}
}  // namespace

void ADSceneBase::BuildScenes(const std::vector<AdSceneInfo>& arrInfo) {
  // All earlier scenes go first, so a pointer from FetchScene must not be kept across a rebuild.
  ClearAllScenes();
  auto& dict = _dictScene.get();
  for (const AdSceneInfo& info : arrInfo) {
    auto scene = GenScene(info);
    const std::string code = scene->name();
    // When two entries carry the same code, the later one replaces the earlier.
    dict[code] = std::move(scene);
  }
}

std::unique_ptr<ADSceneBase> ADSceneBase::GenScene(const AdSceneInfo& info) {
  auto scene = std::make_unique<ADSceneBase>();
  scene->Init(info);
  return scene;
}

ADSceneBase* ADSceneBase::FetchScene(const std::string& name) {
  auto& dict = _dictScene.get();
  auto it = dict.find(name);
  return it == dict.end() ? nullptr : it->second.get();
}

void ADSceneBase::ClearAllScenes() {
  // The table is emptied before any scene is destroyed, so a lookup made meanwhile finds nothing.
  // The clear is needed because a moved-from map has no guaranteed content.
  auto gone = std::move(_dictScene.get());
  _dictScene.get().clear();
  for (auto& [code, scene] : gone) scene->Destroy();
}

void ADSceneBase::Destroy() {
  // Without its info a scene is inert: Load and Show return at once and no group suits.
  _info.reset();
  calleeClose.Clear();
  calleeVideoClose.Clear();
}

void ADSceneBase::Load() {
  if (!_info) return;
  std::string result;
  LoadGroup(result);
  ADUtil::Collect(AD_UNIT_EVT::CHECK, "", "", result, -1, -1, _info->code);
}

void ADSceneBase::LoadGroup(std::string& result) {
  result = "no_group";
  if (!_info) return;
  for (const AdGroupBrief& ref : _info->groups) {
    ADGroup* group = ADGroup::FetchGroup(ref.group);
    if (!group) continue;
    // Under its daily limit a group is loaded alone and the walk ends there. With weight 3 and 2
    // shows today, later groups are not asked; at 3 shows the group loads like the others and the
    // walk goes on.
    if (ref.policy == GROUP_POLICY::DAILY_CNT_LIMIT && ADUtil::FetchDailyShowCntInScene(_info->code, ref.group) < ref.weight) {
      std::string ignored;
      group->LoadSingleUnit(ignored);
      return;
    }
    std::string one;
    group->LoadSingleUnit(one);
    // Folds this group's answer into the result so far, so that one CHECK event covers the scene.
    result = ADUtil::GetSceneCheckResult(one, result);
  }
}

ADGroup* ADSceneBase::FetchSuitGroup() const {
  if (!_info) return nullptr;
  for (const AdGroupBrief& ref : _info->groups) {
    ADGroup* group = ADGroup::FetchGroup(ref.group);
    // A loaded group that is cooling down is passed over, and a later group in the list may show
    // instead.
    if (group && group->isAvaiable() && !AdMonitor::InGlobalGroupShowCD(group->info().cooldown)) return group;
  }
  return nullptr;
}

void ADSceneBase::Show() {
  if (!_info) return;
  const std::string scene = _info->code;
  // The callbacks belong to this show alone: a later show of the scene, or a show asked for
  // while this one is up, never takes them over.
  calleeVoid2Void close = calleeClose;
  // Taken by value: the listener below owns its copies until the ad closes.
  calleeBool2Void videoClose = calleeVideoClose;
  calleeClose.Clear();
  calleeVideoClose.Clear();
  // One full-screen ad at a time: a show asked for while one is up shows nothing.
  ADGroup* group = FullScreenAdUp() ? nullptr : FetchSuitGroup();
  if (group) {
    // A group reports to one show at a time, so a listener left from an earlier show is dropped.
    // The new one is in place before the group shows, so the close cannot be missed.
    group->calleeClose.Clear();
    group->calleeClose.Add(
        [this, scene, close, videoClose](bool reward) {
          AdShownLog::RecordClose(scene, reward);
          calleeClose = close;
          calleeVideoClose = videoClose;
          OnGroupClose(reward);
        },
        this, &kGroupCloseKey);
    // Copied first, so that OnShow does not depend on the group after its show.
    const std::string groupCode = group->code();
    group->Show(scene);
    OnShow(groupCode);
    AdShownLog::RecordShow(scene, true);
    ADUtil::Collect(AD_UNIT_EVT::SCENE_SHOW, "", "", "show", -1, ADUtil::LastGameName(), scene);
    return;
  }
  ADUtil::Collect(AD_UNIT_EVT::SCENE_SHOW, "", "", "fail", -1, ADUtil::LastGameName(), scene);
  AdShownLog::RecordShow(scene, false);
  // An interstitial caller is not told that nothing was shown; a video caller hears false.
  calleeVideoClose = videoClose;
  OnGroupClose(false);
}

// The callback is called on every path, with a null wrapper when no group suits or its unit is not
// native. Cool-downs apply here, but the check for a full-screen ad does not.
void ADSceneBase::ShowNative(const ADExternalHandleDef::calleeShowNative& calleeShowNative) {
  std::shared_ptr<INativeWrapper> result;
  const std::string scene = name();
  ADGroup* group = FetchSuitGroup();
  auto unit = group ? group->FetchAvaiableNativeUnit() : nullptr;
  if (auto* native = dynamic_cast<INativeUnit*>(unit.get())) {
    ADUtil::Collect(AD_UNIT_EVT::SCENE_SHOW, "", "", "show", -1, ADUtil::LastGameName(), scene);
    result = native->PopAsWrapper();
  } else {
    ADUtil::Collect(AD_UNIT_EVT::SCENE_SHOW, "", "", "fail", -1, ADUtil::LastGameName(), scene);
  }
  if (calleeShowNative) calleeShowNative(result);
}

void ADSceneBase::OnGroupClose(bool canVideoReward) {
  if (!calleeClose.empty()) {
    // Copied and cleared before the call, because the callback may show this scene again and set
    // new callbacks; clearing afterwards would wipe those.
    auto once = calleeClose;
    calleeClose.Clear();
    once();
  }
  if (!calleeVideoClose.empty()) {
    auto once = calleeVideoClose;
    calleeVideoClose.Clear();
    once(canVideoReward);
  }
}

void ADSceneBase::OnShow(const std::string& groupName) {
  if (!_info) return;
  for (const AdGroupBrief& ref : _info->groups)
    if (ref.group == groupName && ref.policy == GROUP_POLICY::DAILY_CNT_LIMIT) {
      ADUtil::ShowOnceInScene4DailySave(_info->code, groupName);
      return;
    }
}

}  // namespace tangent::Ad
