#pragma once
// The component that wires the ad layer to the rest of the game. It lives across scene loads
// (a second copy destroys itself); the outside-service start-up calls InitAd then AppStart once
// the analytics check has ended. InitAd hands the layer its screen, country, main-thread
// dispatcher and analytics collector and deploys the configuration: the remote value when it
// gives a usable one, the packaged "cfg/AdCfg" otherwise. Every frame it moves the ad clock on.
//
// It also registers the state dump's probes: "ads.units" (each unit's code, network key, format
// and state) and "ads.shown" (each show the game asked for, in order, with its result).
#include <string>

#include "game/ads/ad_unit_base.h"
#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace tangent::Ad {

class AdAgent : public plat::Component, public plat::RunInstance<AdAgent, plat::Rival::FirstStays> {
 public:
  static constexpr const char* kMissingMessage =
      "No ad agent: the first scene (Launch) adds it; a scene of its own adds one with AddComponent<tangent::Ad::AdAgent>().";
  static AdAgent& inst() { return Get(); }  // Find() for code that copes without one

  int lastJoinGame = 0;

  void InitAd();
  void AppStart();
  void DeployAd();
  int FetchLastGameName() const { return lastJoinGame; }
  IFBNativeBannerHolder* FetchNativeBannerHolder() const { return _fbNativeBannerHolder; }
  void SetNativeBannerHolder(IFBNativeBannerHolder* holder) { _fbNativeBannerHolder = holder; }
  void CloseAllBanner();
  // The diagnostic line of one ad fact (not the collector).
  static void CollectAdData(const std::string& strEvent, const std::string& source, const std::string& unit, const std::string& reason,
                            double loadSec, long long game, long long fcnt, long long ftotal);
  bool isStart() const { return _isStart; }
  bool hasInit() const { return _hasInit; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool _isStart = false;
  bool _hasInit = false;
  IFBNativeBannerHolder* _fbNativeBannerHolder = nullptr;
};

}  // namespace tangent::Ad
