#pragma once
// Wall-clock time in whole seconds since the Unix epoch, as the daily bookkeeping reads it.
//
// UtcSecond is cached for one second of real time: reading it again within that second gives
// the same value even if the wall clock was changed in between. Both clocks are the engine's
// injectable ones (platform/core/clock.h), so tests and scripts can move them.
#include <cstdint>

#include "platform/util/date_time.h"

namespace tangent {

class TimeUtils {
 public:
  // ToEpochSeconds of the current universal time.
  static double SecondsSinceEpoch();
  // The cached epoch second; recomputed when more than 1.0 s of real time has passed since the
  // last computation (or real time went backwards, which only a test's clock can do).
  static std::uint32_t UtcSecond();
  // Whole seconds (floored) from 1970-01-01 00:00:00 to the clock reading `timestamp`, taken
  // as it stands: a local reading is not converted to universal time first.
  static double ToEpochSeconds(const plat::LocalDateTime& timestamp);
  // The epoch plus totalSeconds, as the device's local time.
  static plat::LocalDateTime FromEpochSeconds(double totalSeconds);
};

}  // namespace tangent
