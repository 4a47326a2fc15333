#pragma once
// The stopwatch of one level attempt, on the wall clock: it separates the time spent playing
// from the time spent outside play (the lost window, a rewarded video, the app in the
// background). Instants are kept as local date-time text to the second ("2024-05-01 13:45:07";
// empty when not set), so every measured interval is a whole number of seconds.
#include <cstdint>
#include <string>

#include "game/core/singleton_base.h"

namespace tangent {

class TimeGapMgr : public SingletonBase<TimeGapMgr> {
 public:
  // An attempt starts to play: every tag is now, nothing counted outside play.
  void BeginRecord();
  // Seconds from the instant `timeTag` to now; 0, with a warning, for a tag that is not set.
  std::int64_t CountTime(const std::string& timeTag) const;
  // Seconds played in this attempt: all of it less the time outside play.
  std::int64_t GetTotalGameTime() const;
  // Seconds since the previous call (or BeginRecord); the next segment starts now.
  std::int64_t GetLastRecordTimeAndClear();
  void OnNogameTimeBegin();
  void OnNogameTimeEnd();
  // With false, the time since the last pause counts as outside play, once: a resume with no
  // pause since the last one counts nothing.
  void OnAppPause(bool isPause);

  std::int64_t nogameTimeVal() const { return _nogameTimeVal; }

 private:
  static std::string Now();

  std::string _totalTimeTag;
  std::string _nogameTimeTag;
  std::int64_t _nogameTimeVal = 0;
  std::string _lastRecordTag;
  std::string _APP_PAUSE_TAG;
};

}  // namespace tangent
