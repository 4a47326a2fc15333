/*
 * Converts between clock readings and epoch seconds, and keeps a short-lived copy of the current
 * second for the engine run.
 */
#include "game/core/time_utils.h"

#include <chrono>
#include <cmath>

#include "game/core/per_run.h"
#include "platform/app/time.h"
#include "platform/core/clock.h"

namespace tangent {
namespace {

struct UtcCache {
  std::uint32_t _CacheUtcSecond = 0;
  double _lastCheckSec = 0;
};
PerRun<UtcCache> _utcCache;

}  // namespace

double TimeUtils::SecondsSinceEpoch() { return std::floor(plat::Clock::EpochSeconds()); }

std::uint32_t TimeUtils::UtcSecond() {
  UtcCache& c = _utcCache.get();
  double now = plat::Time::realtimeSinceStartup();
  double since = now - c._lastCheckSec;
  // Zero means nothing has been computed yet. After a computation at real time 10.0, a call at
  // 11.0 still gets the kept value and one at 11.5 computes anew.
  if (c._CacheUtcSecond != 0 && since <= 1.0 && since >= 0) return c._CacheUtcSecond;
  c._CacheUtcSecond = static_cast<std::uint32_t>(SecondsSinceEpoch());
  c._lastCheckSec = now;
  return c._CacheUtcSecond;
}

double TimeUtils::ToEpochSeconds(const plat::LocalDateTime& timestamp) {
  using namespace std::chrono;
  // The day is added as an offset from the first of the month, so 1970-01-02 00:00:01 gives one
  // day plus one second, 86401.
  sys_days day = sys_days(year{timestamp.year} / month{static_cast<unsigned>(timestamp.month)} / 1) +
                 days{timestamp.day - 1};
  auto seconds = duration_cast<std::chrono::seconds>(day.time_since_epoch()).count() +
                 timestamp.hour * 3600LL + timestamp.minute * 60LL + timestamp.second;
  return static_cast<double>(seconds);
}

plat::LocalDateTime TimeUtils::FromEpochSeconds(double totalSeconds) {
  // Floored before the cast, which would otherwise round towards zero: -0.5 becomes -1, not 0.
  return plat::ToLocalDateTime(static_cast<std::int64_t>(std::floor(totalSeconds)));
}

}  // namespace tangent
