/*
 * Keeps the daily record as JSON text in the preference store. Save and FetchCache convert it each
 * way, while Reset changes only the object in memory, so a caller must Save afterwards for the
 * change to last.
 */
#include "game/core/daily_data.h"

#include <string>

#include "game/core/preference_keys.h"
#include "game/core/time_utils.h"
#include "platform/core/log.h"
#include "platform/util/json_record.h"

namespace tangent {

PLAT_JSON_RECORD(DailyData, LoginDay, LastLoginUtc, JoinGameCnt, HasSign)

void DailyData::Reset(int deltaDays) {
  // Adds instead of assigning: 0 leaves a new record at 1, and 3 with deltaDays 2 becomes 5.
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
    plat::Log::Error(std::string("@DailyData the stored \"") + PrefsKeys::DAILY_RESET +
                     "\" is not a valid daily record (" + error + "); starting a new record. The old text was: " + text);
    return std::nullopt;
  }
  return data;
}

}  // namespace tangent
