/*
 * Counts frames with a low target rate in LateUpdate, lowers the target in Turn2Cmpt, and comes
 * back through OnAutoHigh when the TimeManager timer fires; _beCmpt stops the counting in between.
 */
#include "game/diagnostics/auto_fps.h"

#include "game/core/time_manager.h"
#include "platform/app/engine.h"
#include "platform/app/time.h"

namespace tangent {

void AutoFPS::Awake() {
  _lastCheckTime = plat::Time::realtimeSinceStartup();
}

void AutoFPS::OnDestroy() {
  if (_highTimer) TimeManager::Remove(_highTimer);
  _highTimer = 0;
}

void AutoFPS::LateUpdate() {
  if (_beCmpt) return;
  if (plat::Application::targetFrameRate() < MaxFPS - 1) ++_failCnt;
  const double now = plat::Time::realtimeSinceStartup();
  // The fiftieth counted frame passes at once, without waiting for the 15 s. A check that finds
  // fewer only restarts the interval and keeps the count.
  if (_failCnt < CHECK_CNT && now - _lastCheckTime < CHECK_IVT) return;
  _lastCheckTime = now;
  if (_failCnt < CHECK_CNT) return;
  Turn2Cmpt();
  if (_autoCmptCnt < MAX_AUTO_CMPT)
    _highTimer = TimeManager::Add(CMPT_SECONDS, TimerCallback::Of<&AutoFPS::OnAutoHigh>(this), false, this);
}

void AutoFPS::TryHighFPS() {
  _beCmpt = false;
  plat::Application::SetTargetFrameRate(MaxFPS);
}

void AutoFPS::Turn2Cmpt() {
  if (_highTimer) TimeManager::Remove(_highTimer);
  _highTimer = 0;
  plat::Application::SetTargetFrameRate(CMPT_FPS);
  _failCnt = 0;
  _beCmpt = true;
}

void AutoFPS::OnAutoHigh() {
  if (_highTimer) TimeManager::Remove(_highTimer);
  _highTimer = 0;
  _beCmpt = false;
  plat::Application::SetTargetFrameRate(MaxFPS);
}

}  // namespace tangent
