#pragma once
// The game-facing ad API: everything by scene name. The game asks whether a scene can show now,
// asks it to load, and shows it with a callback: a video caller always hears whether the reward
// was earned (false at once when nothing could be shown); an interstitial caller hears only of
// an ad that was shown and closed. Unknown scene names are ignored and never available.
//
// Deploy reads the configuration (ad_cfg.h), reports what it had to leave out, and builds the
// layer; a text that gives no configuration leaves the layer without scenes, and every call then
// answers "no ad".
#include <memory>
#include <string>

#include "game/ads/ad_cfg.h"
#include "game/ads/ad_external_handle_def.h"
#include "game/core/singleton_base.h"

namespace tangent::Ad {

class ADTrader : public SingletonBase<ADTrader> {
 public:
  void InitAd() { hasInit = true; }
  // False when the text gave no configuration (the layer then has no scenes).
  bool Deploy(const std::string& cfgJson);
  bool IsAvaiable(const std::string& name) const;
  void Load(const std::string& sceneName);
  void Show(const std::string& sceneName);
  void Show(const std::string& sceneName, std::function<void()> calleeClose);
  void ShowVideo(const std::string& sceneName, std::function<void(bool)> calleeVideoClose);
  void ShowNative(const std::string& sceneName, const ADExternalHandleDef::calleeShowNative& calleeShowNative);
  void ShowBanner(const std::string& sceneName);
  void HideBanner(const std::string& sceneName);

  bool hasInit = false;
  const AdCfg& cfgAd() const { return _cfgAd; }

 private:
  friend class SingletonBase<ADTrader>;
  ADTrader() = default;
  AdCfg _cfgAd;
  std::string _strCacheTest;
};

}  // namespace tangent::Ad
