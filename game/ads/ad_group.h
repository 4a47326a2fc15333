#pragma once
// A group: an ordered fallback list of units. It keeps at most one of its units loading or
// loaded, walks down the list when a unit fails, shows its first loaded unit, and reports that
// show's close to the scene that asked (calleeClose, single use). A banner group rebuilds a
// failed banner before it tries the next unit.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_cfg.h"
#include "game/core/callee.h"

namespace tangent::Ad {

class ADUnitBase;

class ADGroup {
 public:
  virtual ~ADGroup() = default;

  static void BuildGroups(const std::vector<AdGroupRawData>& arrInfos);
  static ADGroup* FetchGroup(const std::string& id);
  static void ClearGroups();

  void InitUnits();
  void ReleaseUnits();
  void Destroy() { ReleaseUnits(); }
  bool isAvaiable() const;
  bool CheckGroup4Load();
  void LoadSingleUnit(std::string& result);
  void Load(std::string& result) { LoadSingleUnit(result); }
  void Show(const std::string& sceneName);
  std::shared_ptr<ADUnitBase> FetchAvaiableNativeUnit() const;
  virtual void OnUnitFail(ADUnitBase* unit);
  void OnUnitClose(ADUnitBase* unit);
  int DevFetchState() const;
  std::shared_ptr<ADUnitBase> DevFetchUnit(const std::string& code) const;

  const AdGroupRawData& info() const { return _info; }
  const std::string& code() const { return _info.code; }
  const std::vector<std::shared_ptr<ADUnitBase>>& units() const { return _lstUnits; }

  calleeBool2Void calleeClose;  // single use: set before a show, called once when it closes
  calleeStr2Void calleeFailed;

 protected:
  // The walk after `unit` failed: request the next free unit, or log that all failed.
  void WalkAfterFailure(ADUnitBase* unit);

  AdGroupRawData _info;
  std::vector<std::shared_ptr<ADUnitBase>> _lstUnits;
};

class BannerGroup : public ADGroup {
 public:
  void OnUnitFail(ADUnitBase* unit) override;
};

}  // namespace tangent::Ad
