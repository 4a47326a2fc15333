#pragma once
// The two clocks the engine reads, both injectable so that every run can be reproduced:
// - real time: seconds since start-up, monotonic. In virtual mode it moves only when told to
//   (the engine advances it by exactly one frame per frame under --fixed-dt, and tests may
//   advance it by hand to stand for work that takes time).
// - wall clock: seconds since the Unix epoch. It follows the system clock unless a test or a
//   script sets it, after which it stays at that value plus the real time that passed since.
#include <cstdint>

namespace plat::Clock {

// Real time since start-up in seconds.
double RealSeconds();
void UseVirtualRealTime(bool on);
bool VirtualRealTime();
// Moves virtual real time on; ignored when real time is the machine's.
void AdvanceRealTime(double seconds);

// Wall clock: whole and fractional seconds since 1970-01-01 00:00:00 UTC.
double EpochSeconds();
std::int64_t EpochSecondsWhole();
// Sets the wall clock to this epoch time from now on; ResetWallClock returns to the system's.
void SetEpochSeconds(double epochSeconds);
void ResetWallClock();

}  // namespace plat::Clock
