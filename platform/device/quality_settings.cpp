/*
 * Keeps the current quality level as an index into a fixed list of names and tells listeners when
 * it changes.
 */
#include "platform/device/quality_settings.h"

#include "platform/core/log.h"

namespace plat {

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

void QualitySettings::SetLevel(int level) {
  if (level < 0 || level >= LevelCount()) {
    Log::Warning("@QualitySettings no quality level " + std::to_string(level) + "; levels are 0 to " +
                 std::to_string(LevelCount() - 1));
    return;
  }
  if (level == level_) return;
  // Stored before the listeners run, so they read the new level. Setting the current level again
  // notifies nobody.
  level_ = level;
  onChanged(level_);
}

QualitySettings& Quality() {
  if (QualitySettings* run = QualitySettings::Find()) return *run;
  static QualitySettings outsideAnyRun;  // tools that ask without an engine
  return outsideAnyRun;
}

}  // namespace plat
