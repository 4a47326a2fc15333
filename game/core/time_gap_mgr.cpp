/*
 * Measures an attempt by keeping its instants as text tags and turning them into seconds only when
 * asked. BeginRecord must come first, since it sets the tags the totals count from. Spans outside
 * play are added to one shared sum when they close, and the total subtracts that sum.
 */
#include "game/core/time_gap_mgr.h"

#include "platform/core/log.h"
#include "platform/util/date_time.h"

namespace tangent {

std::string TimeGapMgr::Now() { return plat::FormatLocalDateTime(plat::NowLocal()); }

void TimeGapMgr::BeginRecord() {
  _totalTimeTag = Now();
  _lastRecordTag = _totalTimeTag;
  _nogameTimeTag.clear();
  _nogameTimeVal = 0;
  _APP_PAUSE_TAG.clear();
}

std::int64_t TimeGapMgr::CountTime(const std::string& timeTag) const {
  plat::LocalDateTime tag;
  if (!plat::ParseLocalDateTime(timeTag, tag)) {
    plat::Log::Warning("@TimeGapMgr no start time to count from (\"" + timeTag + "\"); counting 0 s");
    return 0;
  }
  // Both sides go through the local calendar, as the tag was written.
  return plat::ToEpochSeconds(plat::NowLocal()) - plat::ToEpochSeconds(tag);
}

// With a start at 13:45:07, a reading at 13:47:07 and 30 s outside play, this gives 120 - 30 = 90.
std::int64_t TimeGapMgr::GetTotalGameTime() const { return CountTime(_totalTimeTag) - _nogameTimeVal; }

std::int64_t TimeGapMgr::GetLastRecordTimeAndClear() {
  // Measured before the tag moves to now; the other way round the result would be about 0.
  std::int64_t seconds = CountTime(_lastRecordTag);
  _lastRecordTag = Now();
  return seconds;
}

void TimeGapMgr::OnNogameTimeBegin() { _nogameTimeTag = Now(); }

void TimeGapMgr::OnNogameTimeEnd() {
  if (_nogameTimeTag.empty()) {
    plat::Log::Info("没有对应的开始记录时间!!!");
    return;
  }
  _nogameTimeVal += CountTime(_nogameTimeTag);
  // The empty tag marks the span as closed, so a second end without a begin takes the early return
  // above.
  _nogameTimeTag.clear();
}

void TimeGapMgr::OnAppPause(bool isPause) {
  if (isPause) {
    _APP_PAUSE_TAG = Now();
  } else if (!_APP_PAUSE_TAG.empty()) {
    _nogameTimeVal += CountTime(_APP_PAUSE_TAG);
    _APP_PAUSE_TAG.clear();  // counted once: a second resume has no pause to count
  }
}

}  // namespace tangent
