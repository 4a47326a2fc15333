#pragma once
// The daily record: how many calendar days have passed since the game was first started on
// this device, brought up to date once per start and kept under "daily_reset" as
// {"LoginDay":3,"LastLoginUtc":N,"JoinGameCnt":0,"HasSign":0} (N an epoch second).
//
// Days are calendar days in local time, whatever the time of day: a start two dates after the
// last day change adds 2. A clock set back before the last day change changes nothing, and a
// game left running over midnight keeps its count until the next start.
//
// A stored text that is not a valid record never stops the start: it is reported as an error
// naming the key, with the text as it was, and replaced by a fresh record.
#include <cstdint>
#include <optional>

namespace tangent {

struct DailyData {
  std::int32_t LoginDay = 1;       // 1 + calendar days since the record was created
  std::uint32_t LastLoginUtc = 0;  // epoch second of the last day change
  std::int32_t JoinGameCnt = 0;    // reset every new day
  std::int32_t HasSign = 0;        // flag reset every new day; above 0 means set

  // Moves the record on by deltaDays and stamps it with now.
  void Reset(int deltaDays);
  // Writes the record's JSON form to "daily_reset".
  static void Save(const DailyData& data);
  // The stored record; none when the key is absent or empty, or when its text is not a valid
  // record (an error in the log says so).
  static std::optional<DailyData> FetchCache();
};

class DailyResetModel {
 public:
  static DailyResetModel& inst();

  // Start-up: keeps the stored record and checks for a new day, or creates and stores a new one.
  void DailyInitData();
  void CheckDayChange();
  // LoginDay of the record; 1 while there is none.
  int LoginDay() const;
  const std::optional<DailyData>& data() const { return _dataCache; }

 private:
  DailyResetModel() = default;
  std::optional<DailyData> _dataCache;
};

}  // namespace tangent
