#pragma once
// The automatic frame-rate limiter: after 50 frames that ran with the target frame rate below
// MaxFPS - 1, checked every 15 s of real time, it drops the target to 45 for 60 s (a one-shot
// timer), then restores MaxFPS. Checks run after every frame while not in the reduced mode.
#include <cstdint>

#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace tangent {

class AutoFPS : public plat::Component, public plat::RunInstance<AutoFPS> {
 public:
  static constexpr int CMPT_FPS = 45;
  static constexpr int CHECK_CNT = 50;
  static constexpr double CHECK_IVT = 15.0;  // seconds of real time between checks
  static constexpr float CMPT_SECONDS = 60;  // seconds in the reduced mode
  static constexpr int MAX_AUTO_CMPT = 10;   // reduced-mode spells that end by themselves

  static constexpr const char* kMissingMessage =
      "No frame-rate limiter: the scene adds one with AddComponent<tangent::AutoFPS>().";
  // The limiter of the running scene; Find() for code that copes without one.
  static AutoFPS& inst() { return Get(); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void TryHighFPS();
  void Turn2Cmpt();
  void OnAutoHigh();

  int MaxFPS = 60;
  int failCnt() const { return _failCnt; }
  bool beCmpt() const { return _beCmpt; }

 private:
  int _failCnt = 0;
  double _lastCheckTime = 0;
  bool _beCmpt = false;
  int _autoCmptCnt = 0;  // never raised: every reduced spell ends by the timer
  std::uint32_t _highTimer = 0;
};

}  // namespace tangent
