#pragma once
// The daily record as it is kept under "daily_reset":
// {"LoginDay":3,"LastLoginUtc":N,"JoinGameCnt":0,"HasSign":0} (N an epoch second).
//
// A stored text that is not a valid record reads as no record, with an error in the log that
// names the key and keeps the text as it was, so a damaged value never stops the start.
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
  // record.
  static std::optional<DailyData> FetchCache();
};

}  // namespace tangent
