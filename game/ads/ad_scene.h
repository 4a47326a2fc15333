#pragma once
// An ad scene: a named place in the game where an ad may appear. It holds an ordered list of
// group references and shows from the first group that has a loaded unit and is not cooling
// down. A video caller learns whether the reward was earned; an interstitial caller is told only
// when an ad was shown and closed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_cfg.h"
#include "game/ads/ad_external_handle_def.h"
#include "game/core/callee.h"

namespace tangent::Ad {

class ADGroup;

class ADSceneBase {
 public:
  virtual ~ADSceneBase() = default;

  static void BuildScenes(const std::vector<AdSceneInfo>& arrInfo);
  static std::unique_ptr<ADSceneBase> GenScene(const AdSceneInfo& info);
  static ADSceneBase* FetchScene(const std::string& name);
  static void ClearAllScenes();

  void Init(const AdSceneInfo& info) { _info = std::make_unique<AdSceneInfo>(info); }
  void Destroy();
  bool isAvaiable() const { return FetchSuitGroup() != nullptr; }
  void Load();
  void LoadGroup(std::string& result);
  ADGroup* FetchSuitGroup() const;
  void Show();
  void ShowNative(const ADExternalHandleDef::calleeShowNative& calleeShowNative);
  void OnGroupClose(bool canVideoReward);
  virtual void OnShow(const std::string& groupName);

  std::string name() const { return _info ? _info->code : ""; }
  const AdSceneInfo* info() const { return _info.get(); }

  calleeVoid2Void calleeClose;
  calleeBool2Void calleeVideoClose;

 private:
  std::unique_ptr<AdSceneInfo> _info;
};

}  // namespace tangent::Ad
