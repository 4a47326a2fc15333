#pragma once
// The start-up of the outside services, a component of the first scene.
//
// When it starts it points the service channel at the main-thread dispatcher. Init (from the
// preload window, once) puts five steps on the deferred-call pipeline: the social SDK, the
// analytics start-up check, analytics, remote configuration, the engine-log hook. When the
// check has ended, whichever way, LOBBY_THIRD_INIT_COMPLETE goes out once on the event bus and
// the ad layer starts (onAdLayerStart).
//
// A check that never answers must not keep the ads off: after CHECK_TIMEOUT_SEC of real time
// the check is taken as failed. An answer that comes later still readies analytics, but the
// ad layer has already started and is not started again.
#include <any>

#include "game/core/callee.h"
#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace tangent {

class ThirdInit : public plat::Component, public plat::RunInstance<ThirdInit, plat::Rival::FirstStays> {
 public:
  static constexpr double CHECK_TIMEOUT_SEC = 8.0;  // real seconds from the check's start

  static constexpr const char* kMissingMessage =
      "No outside-service start-up: the first scene (Launch) adds it; a scene of its own adds one with AddComponent<tangent::ThirdInit>().";
  static ThirdInit& inst() { return Get(); }  // Find() for code that copes without one

  // Start() calls Init itself, for a first scene that has no preload window to do it.
  bool initOnStart = false;
  bool hasInit = false;
  bool hasComplete = false;  // the check is over (or timed out)
  // The ad layer's start (its InitAd, then AppStart) attaches here.
  calleeVoid onAdLayerStart;

  void Init();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnFirebaseInitComplete(const std::any&);
  void OnFirebaseInitFailure(const std::any&);
  void OnFirebaseLoginSuccess(const std::any&);
  void OnRemoteConfigSuccess(const std::any&) {}
  void CheckOver();

  double _checkStartedAt = -1;  // real seconds; -1 until the check starts
};

}  // namespace tangent
