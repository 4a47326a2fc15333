#pragma once
// Frame-driven timers, one table per engine run (its timers go when the run ends). Any code schedules a callback after a delay, once, a fixed
// number of times or forever, and cancels it by id, by callback or by owner; the core component
// advances every timer once per frame with the frame's game time.
//
// A timer fires at most once per frame however long the frame was: the time it is owed is
// carried into its next interval (never below zero), so a timer more than one interval behind
// fires again on the very next frame. Callbacks run after all timers have been advanced, in the
// order the timers were added, so a callback may add and remove timers freely: a new timer is
// first advanced on the next frame, and removing a timer that is already due this frame does
// not stop that call. A callback that throws is logged and every timer with that callback is
// dropped; the other due callbacks still run.
//
// Main thread only.
#include <cstdint>
#include <cstddef>
#include <map>
#include <memory>

#include "game/core/callee.h"

namespace tangent {

using TimerCallback = Callback<void()>;

// One scheduled timer, owned by the table.
struct TimerStruct {
  std::uint32_t timerId = 0;
  float timerDelay = 0;       // seconds; the interval used to re-arm after each firing
  TimerCallback callBack;
  std::int32_t repeatCount = 0;  // firings left; 0 or less repeats forever
  const void* target = nullptr;  // the owner, only for Remove(target)
  float curTime = 0;          // seconds left until the next firing
};

class TimeManager {
 public:
  // A timer firing every `interval` seconds, `repeatCount` times (0 or less: forever).
  static std::uint32_t Add(float interval, TimerCallback callBack, std::int32_t repeatCount, const void* target);
  // A looping timer (forever) or a one-shot.
  static std::uint32_t Add(float delaySecond, TimerCallback callBack, bool isLoop, const void* target);
  // Once, on the first frame whose elapsed time reaches 0.001 s.
  static std::uint32_t CallLater(TimerCallback callback, const void* target);

  static void Remove(std::uint32_t timerId);
  // Every timer whose owner is this very object; nothing for null.
  template <class T>
  static void Remove(const T* target) { RemoveTarget(target); }
  static void Remove(std::nullptr_t) {}
  // Every timer with this callback (removeAll) or only the one found last; returns how many
  // timers had it, whether or not they were all removed.
  static int Remove(const TimerCallback& callback, bool removeAll);
  static void ClearInvoke();

  // Advances every timer by deltaTime seconds; a frame time of exactly 0 changes nothing.
  static void Update(float deltaTime);
  // Seconds: the sum of every non-zero frame time passed to Update.
  static float GetPlayingTime();

  // The live timer with this id, or null (for inspection; the table owns it).
  static const TimerStruct* Find(std::uint32_t timerId);
  static std::size_t Count();

 private:
  static void RemoveTarget(const void* target);
};

}  // namespace tangent
