#pragma once
// The callbacks through which the ad layer meets the game: the game hands them over at start-up
// (ADUtil::Init, AdAgent) and the layer calls them; the layer never reaches into the game.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/delegate.h"

namespace plat {
class Camera;
}

namespace tangent::Ad {

class ADUnitBase;
class INativeWrapper;
class IFBNativeBannerHolder;

struct ADExternalHandleDef {
  // Multicast: a unit's close, failure and load-feedback listeners.
  using calleeUnitBack = plat::Delegate<void(ADUnitBase*)>;
  // The analytics collector: event, source, unit, reason, loadSec, game, fcnt, ftotal, scene,
  // group, adType, paidType, paidValue (AnalysticsUtil::CollectAD).
  using calleeADDataCollect =
      std::function<void(const std::string&, const std::string&, const std::string&, const std::string&, double, std::int64_t,
                         std::int64_t, std::int64_t, const std::string&, const std::string&, std::int32_t, std::int32_t, double)>;
  // Runs an action on the main thread (from any thread).
  using calleeMainThread = std::function<void(std::function<void()>)>;
  using calleeVideoStateChange = std::function<void(bool)>;
  using calleeLastGameName = std::function<int()>;
  using calleeFetchMainCamera = std::function<const plat::Camera*()>;
  using calleePipleInvoke = std::function<void(std::function<void()>)>;
  using calleeDailyShowCnt = std::function<int(const std::string&)>;
  using calleeShowOnce4DailySave = std::function<void(const std::string&)>;
  using calleeNativeInterstitialTrap = std::function<bool()>;
  using calleeNativeInterstitialCatchOnce = std::function<void()>;
  using calleeFetchFbBannerHolder = std::function<IFBNativeBannerHolder*()>;
  using calleeShowNative = std::function<void(std::shared_ptr<INativeWrapper>)>;
};

}  // namespace tangent::Ad
