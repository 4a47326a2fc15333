#include "platform/core/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace plat::Clock {
namespace {

using Steady = std::chrono::steady_clock;

struct State {
  std::mutex mutex;
  const Steady::time_point start = Steady::now();
  bool virtualReal = false;
  double virtualSeconds = 0;
  bool wallSet = false;
  double wallBase = 0;      // epoch seconds at the moment the wall clock was set
  double wallSetAtReal = 0; // real seconds at that moment
};

State& state() {
  static State s;
  return s;
}

double RealLocked(State& s) {
  if (s.virtualReal) return s.virtualSeconds;
  return std::chrono::duration<double>(Steady::now() - s.start).count();
}

}  // namespace

double RealSeconds() {
  std::lock_guard lock(state().mutex);
  return RealLocked(state());
}

void UseVirtualRealTime(bool on) {
  std::lock_guard lock(state().mutex);
  State& s = state();
  if (on == s.virtualReal) return;
  double now = RealLocked(s);
  s.virtualReal = on;
  // Virtual time carries on from the next whole second after where real time stood: never
  // backwards, and the same start in every run whatever the machine took to get here, so times
  // kept as floats round the same way and a run's pictures repeat to the pixel.
  s.virtualSeconds = on ? std::ceil(now) : now;
}

bool VirtualRealTime() {
  std::lock_guard lock(state().mutex);
  return state().virtualReal;
}

void AdvanceRealTime(double seconds) {
  std::lock_guard lock(state().mutex);
  if (state().virtualReal && seconds > 0) state().virtualSeconds += seconds;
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
