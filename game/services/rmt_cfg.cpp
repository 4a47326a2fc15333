/*
 * Bridges the game's settings to the service facade: packaged defaults go in, resolved values come
 * back out. InitDefault has to fill the shared Defaults instance before its map is handed to
 * InitRmtCfg. AdCfgJsonStr later compares the bridge's answer with that same packaged text.
 */
#include "game/services/rmt_cfg.h"

#include <nlohmann/json.hpp>

#include "game/services/third_sdk.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace tangent {
namespace {

struct Defaults : SingletonBase<Defaults> {
  ThirdInnerSdk::RemoteConfigDefaults defaultCfg;
  std::string AdCfgDefault;
};

}  // namespace

void RmtCfgDef::InitDefault() {
  Defaults& d = Defaults::inst();
  d.defaultCfg.clear();
  std::optional<std::string> text;
  // Without a running engine nothing is loaded, and text takes the same path as a missing file.
  if (plat::Engine::Current()) text = plat::Resources::Get().LoadText(AD_CFG_RESOURCE);
  if (!text) plat::Log::Warning(std::string("@RmtCfgDef the packaged ad configuration ") + AD_CFG_RESOURCE + " is missing; its default is empty");
  d.AdCfgDefault = text.value_or("");
  d.defaultCfg[RmtCfgKey::AD_CFG] = d.AdCfgDefault;
}

ThirdInnerSdk::RemoteConfigDefaults& RmtCfgDef::defaultCfg() { return Defaults::inst().defaultCfg; }
std::string& RmtCfgDef::AdCfgDefault() { return Defaults::inst().AdCfgDefault; }

void RmtCfg::InitRmtCfg(const ThirdInnerSdk::RemoteConfigDefaults* dictDef) {
  auto& sdk = ThirdSdk::ThirdSDK::inst();
  if (dictDef) sdk.SetRemoteConfig(*dictDef);
  sdk.FetchRemoteConfig();
  // Marks that a fetch was asked for, not that it has succeeded.
  _hasInit = true;
}

std::string RmtCfg::FetchRmtValue(const std::string& key) const {
  auto& sdk = ThirdSdk::ThirdSDK::inst();
  // For "Use_Billboard" the first lookup is "and_Use_Billboard"; the plain key is read only if
  // that is absent.
  const std::string prefixed = RmtCfgDef::PLATFORM_PREFIX + key;
  if (sdk.HasRemoteConfig(prefixed)) return sdk.GetRemoteConfigValue(prefixed);
  return sdk.GetRemoteConfigValue(key);
}

std::string RmtCfg::AdCfgJsonStr() const {
  if (!_hasInit) return "";
  std::string text = FetchRmtValue(RmtCfgKey::AD_CFG);
  const std::string& fallback = RmtCfgDef::AdCfgDefault();
  if (text == fallback) return text;
  // With exceptions off, a syntax error gives a discarded value. "[1]" parses but is no object, so
  // both end in the fallback.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    plat::Log::Error(std::string("@RmtCfg the remote ") + RmtCfgKey::AD_CFG +
                     " is not a JSON object; the packaged ad configuration stands");
    return fallback;
  }
  return text;
}

bool RmtCfg::UseBillboard() const { return FetchRmtValue(RmtCfgKey::USE_BILLBOARD) == "1"; }

}  // namespace tangent
