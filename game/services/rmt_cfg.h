#pragma once
// Remote configuration as the game reads it.
//
// RmtCfgKey names the keys; RmtCfgDef holds the in-app defaults, filled once at start-up before
// any service starts; RmtCfg resolves a key, preferring the platform's own key ("and_" + key)
// when the service has one. The ad configuration is JSON: a remote text under its key that is
// not a JSON object is logged and the packaged default stands, so a bad remote value can never
// take the ads down.
#include <any>
#include <map>
#include <string>

#include "game/services/adapters/remote_config.h"
#include "game/core/singleton_base.h"

namespace tangent {

struct RmtCfgKey {
  static constexpr const char* AD_CFG = "Ad_Cfg_V1";
  static constexpr const char* USE_BILLBOARD = "Use_Billboard";
};

class RmtCfgDef {
 public:
  // The platform prefix of this build's keys.
  static constexpr const char* PLATFORM_PREFIX = "and_";
  static constexpr const char* AD_CFG_RESOURCE = "cfg/AdCfg";

  // Loads the packaged ad configuration text and puts it under AD_CFG in the defaults.
  static void InitDefault();
  static ThirdInnerSdk::RemoteConfigDefaults& defaultCfg();
  static std::string& AdCfgDefault();
};

class RmtCfg : public SingletonBase<RmtCfg> {
 public:
  // Hands `dictDef` (when given) to the bridge as the defaults and asks for a fetch.
  void InitRmtCfg(const ThirdInnerSdk::RemoteConfigDefaults* dictDef);
  std::string FetchRmtValue(const std::string& key) const;
  // "" before InitRmtCfg.
  std::string AdCfgJsonStr() const;
  // True only for the text "1".
  bool UseBillboard() const;
  bool hasInit() const { return _hasInit; }

 private:
  friend class SingletonBase<RmtCfg>;
  RmtCfg() = default;
  bool _hasInit = false;
};

}  // namespace tangent
