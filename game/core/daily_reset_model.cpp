#include "game/core/daily_reset_model.h"

#include "game/core/time_utils.h"
#include "platform/util/date_time.h"

namespace tangent {
void DailyResetModel::DailyInitData() {
  _dataCache = DailyData::FetchCache();
  if (_dataCache) {
    CheckDayChange();
    return;
  }
  _dataCache = DailyData{};
  // Stamps the new record before it is saved; a LastLoginUtc left at 0 would make the next start
  // count days from the epoch.
  _dataCache->Reset(0);
  DailyData::Save(*_dataCache);
}

void DailyResetModel::CheckDayChange() {
  if (!_dataCache) return;
  plat::LocalDate last = TimeUtils::FromEpochSeconds(_dataCache->LastLoginUtc).date();
  // Last change on 30 June, today 2 July: days is 2.
  int days = plat::DaysBetween(last, plat::TodayLocal());
  if (days <= 0) return;  // the same day, or the clock was set back
  _dataCache->Reset(days);
  DailyData::Save(*_dataCache);
}

int DailyResetModel::LoginDay() const { return _dataCache ? _dataCache->LoginDay : 1; }

}  // namespace tangent
