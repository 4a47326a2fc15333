#include "platform/core/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace plat::Clock {
namespace {

using Steady = std::chrono::steady_clock;

// The wall clock's settings change together under the mutex. Real time is read several times a
// frame from the main thread (and now and then from others): its two fields are atomic, read
// without the lock, and changed under it, the seconds before the switch that makes them count.
struct State {
  std::mutex mutex;
  const Steady::time_point start = Steady::now();
  std::atomic<bool> virtualReal{false};
  std::atomic<double> virtualSeconds{0};
  bool wallSet = false;
  double wallBase = 0;      // epoch seconds at the moment the wall clock was set
  double wallSetAtReal = 0; // real seconds at that moment
};

State& state() {
  static State s;
  return s;
}

double RealLocked(const State& s) {
  if (s.virtualReal.load(std::memory_order_acquire)) return s.virtualSeconds.load(std::memory_order_acquire);
  return std::chrono::duration<double>(Steady::now() - s.start).count();
}

}  // namespace

double RealSeconds() { return RealLocked(state()); }

void UseVirtualRealTime(bool on) {
  std::lock_guard lock(state().mutex);
  State& s = state();
  if (on == s.virtualReal.load()) return;
  double now = RealLocked(s);
  // Virtual time carries on from the next whole second after where real time stood: never
  // backwards, and the same start in every run whatever the machine took to get here, so times
  // kept as floats round the same way and a run's pictures repeat to the pixel.
  s.virtualSeconds.store(on ? std::ceil(now) : now, std::memory_order_release);
  s.virtualReal.store(on, std::memory_order_release);
}

bool VirtualRealTime() { return state().virtualReal.load(std::memory_order_acquire); }

void AdvanceRealTime(double seconds) {
  std::lock_guard lock(state().mutex);
  State& s = state();
  if (s.virtualReal.load() && seconds > 0) s.virtualSeconds.store(s.virtualSeconds.load() + seconds, std::memory_order_release);
}

double EpochSeconds() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  if (s.wallSet) return s.wallBase + (RealLocked(s) - s.wallSetAtReal);
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t EpochSecondsWhole() { return static_cast<std::int64_t>(std::floor(EpochSeconds())); }

void SetEpochSeconds(double epochSeconds) {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.wallSet = true;
  s.wallBase = epochSeconds;
  s.wallSetAtReal = RealLocked(s);
}

void ResetWallClock() {
  std::lock_guard lock(state().mutex);
  state().wallSet = false;
}

}  // namespace plat::Clock
