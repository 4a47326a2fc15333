#pragma once
// The daily record of this device: how many calendar days have passed since the game was first
// started here, brought up to date once per start (the record itself: daily_data.h).
//
// Days are calendar days in local time, whatever the time of day: a start two dates after the
// last day change adds 2. A clock set back before the last day change changes nothing, and a
// game left running over midnight keeps its count until the next start. A stored text that is
// not a valid record is replaced by a fresh record.
#include <optional>

#include "game/core/daily_data.h"
#include "game/core/singleton_base.h"

namespace tangent {

class DailyResetModel : public SingletonBase<DailyResetModel> {
 public:

  // Start-up: keeps the stored record and checks for a new day, or creates and stores a new one.
  void DailyInitData();
  void CheckDayChange();
  // LoginDay of the record; 1 while there is none.
  int LoginDay() const;
  const std::optional<DailyData>& data() const { return _dataCache; }

 private:
  friend class SingletonBase<DailyResetModel>;
  DailyResetModel() = default;
  std::optional<DailyData> _dataCache;
};

}  // namespace tangent
