#include "game/core/daily_reset_model.h"

#include <string>

#include "game/core/preference_keys.h"
#include "game/core/time_utils.h"
#include "platform/core/log.h"
#include "platform/util/date_time.h"
#include "platform/util/json_record.h"

namespace tangent {

PLAT_JSON_RECORD(DailyData, LoginDay, LastLoginUtc, JoinGameCnt, HasSign)

void DailyData::Reset(int deltaDays) {
  LoginDay += deltaDays;
  LastLoginUtc = TimeUtils::UtcSecond();
  JoinGameCnt = 0;
  HasSign = 0;
}

void DailyData::Save(const DailyData& data) { plat::Prefs().SetString(PrefsKeys::DAILY_RESET, plat::ToJson(data)); }

std::optional<DailyData> DailyData::FetchCache() {
  std::string text = plat::Prefs().GetString(PrefsKeys::DAILY_RESET, "");
  if (text.empty()) return std::nullopt;
  DailyData data;
  std::string error;
  if (!plat::FromJson(text, data, &error)) {
    plat::Log::Error(std::string("@DailyResetModel the stored \"") + PrefsKeys::DAILY_RESET +
                     "\" is not a valid daily record (" + error + "); starting a new record. The old text was: " + text);
    return std::nullopt;
  }
  return data;
}

DailyResetModel& DailyResetModel::inst() {
  static DailyResetModel model;
  return model;
}

void DailyResetModel::DailyInitData() {
  _dataCache = DailyData::FetchCache();
  if (_dataCache) {
    CheckDayChange();
    return;
  }
  _dataCache = DailyData{};
  _dataCache->Reset(0);
  DailyData::Save(*_dataCache);
}

void DailyResetModel::CheckDayChange() {
  if (!_dataCache) return;
  plat::LocalDate last = TimeUtils::FromEpochSeconds(_dataCache->LastLoginUtc).date();
  int days = plat::DaysBetween(last, plat::TodayLocal());
  if (days <= 0) return;  // the same day, or the clock was set back
  _dataCache->Reset(days);
  DailyData::Save(*_dataCache);
}

int DailyResetModel::LoginDay() const { return _dataCache ? _dataCache->LoginDay : 1; }

}  // namespace tangent
