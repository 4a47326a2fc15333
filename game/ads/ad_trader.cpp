/*
 * Resolves scene names to ADSceneBase objects and forwards the call, so no pointer to a scene is
 * held between calls. Deploy must have built the scenes first; until then lookups find nothing.
 * Callbacks are placed on the scene just before its Show, which takes them over at once.
 */
#include "game/ads/ad_trader.h"

#include "game/ads/ad_center.h"
#include "game/ads/ad_scene.h"
#include "game/ads/ad_unit_base.h"
#include "game/ads/ad_util.h"
#include "game/ads/adapters/ggo_ad_broker.h"
#include "platform/core/log.h"

namespace tangent::Ad {

bool ADTrader::Deploy(const std::string& cfgJson) {
  _strCacheTest = cfgJson;
  std::vector<std::string> problems;
  std::optional<AdCfg> cfg = ReadAdCfg(cfgJson, &problems);
  // Problems are logged even when a configuration was read, since a partly usable text still
  // deploys.
  for (const std::string& p : problems) plat::Log::Warning("@ADTrader ad configuration: " + p);
  if (!cfg) {
    // The old layer is torn down as well, so a bad text does not leave earlier scenes running.
    ADCenter::Clear();
    _cfgAd = AdCfg{};
    return false;
  }
  ADUtil::FormatAdCfg(*cfg);
  // From here on cfg is moved from; the deployment reads the stored copy, which cfgAd also
  // returns.
  _cfgAd = std::move(*cfg);
  GgoAdBroker::InitMob();
  ADCenter::DeployAd(_cfgAd);
  return true;
}

bool ADTrader::IsAvaiable(const std::string& name) const {
  ADSceneBase* scene = ADSceneBase::FetchScene(name);
  return scene && scene->isAvaiable();
}

void ADTrader::Load(const std::string& sceneName) {
  if (ADSceneBase* scene = ADSceneBase::FetchScene(sceneName)) scene->Load();
}

void ADTrader::Show(const std::string& sceneName) {
  if (ADSceneBase* scene = ADSceneBase::FetchScene(sceneName)) scene->Show();
}

void ADTrader::Show(const std::string& sceneName, std::function<void()> calleeClose) {
  ADSceneBase* scene = ADSceneBase::FetchScene(sceneName);
  if (!scene) return;
  // A callback left on the scene by an earlier caller would otherwise be called for this show too.
  scene->calleeClose.Clear();
  if (calleeClose) scene->calleeClose.Add(std::move(calleeClose));
  scene->Show();
}

void ADTrader::ShowVideo(const std::string& sceneName, std::function<void(bool)> calleeVideoClose) {
  ADSceneBase* scene = ADSceneBase::FetchScene(sceneName);
  if (!scene) {
    // No such scene (a configuration that could not be read): the caller must not wait.
    if (calleeVideoClose) calleeVideoClose(false);
    return;
  }
  scene->calleeVideoClose.Clear();
  if (calleeVideoClose) scene->calleeVideoClose.Add(std::move(calleeVideoClose));
  // The scene answers by itself when nothing can be shown, so false is passed here only for a
  // missing scene.
  scene->Show();
}

void ADTrader::ShowNative(const std::string& sceneName, const ADExternalHandleDef::calleeShowNative& calleeShowNative) {
  if (ADSceneBase* scene = ADSceneBase::FetchScene(sceneName)) scene->ShowNative(calleeShowNative);
}

// The scene name plays no part: each banner unit that counts as showing is brought up. One that is
// merely loaded is left alone.
void ADTrader::ShowBanner(const std::string&) {
  for (const auto& [code, unit] : ADUnitBase::units())
    if (auto* banner = dynamic_cast<IBanner*>(unit.get()); banner && unit->showing()) banner->ShowBanner();
}

void ADTrader::HideBanner(const std::string&) {
  for (const auto& [code, unit] : ADUnitBase::units())
    if (auto* banner = dynamic_cast<IBanner*>(unit.get()); banner && unit->showing()) banner->HideBanner();
}

}  // namespace tangent::Ad
