/*
 * Keeps the level in memory and in the preference store in step: whichever of Init, getCurLevel or
 * saveLevel comes first reads the store, and each save is clamped before it reaches either place.
 */
#include "game/core/user_data_mgr.h"

#include <algorithm>
#include <string>

#include "game/core/preference_keys.h"
#include "platform/core/log.h"

namespace tangent {

void UserDataMgr::Init() {
  plat::Log::Info("UserDataMgr.init");
  // Made before anything is saved: saveLevel calls Init while this is null, so with the other
  // order an empty store would recurse without end.
  _myUserData = std::make_unique<UserData>();
  int stored = plat::Prefs().GetInt(PrefsKeys::CUR_LEVEL, 0);
  if (stored == 0) {
    _myUserData->curLevel = 1;
    saveLevel(1);
  } else if (stored < 1 || stored > MAX_LEVEL) {
    plat::Log::Warning("UserDataMgr: the stored level " + std::to_string(stored) + " is out of bounds; level " +
                       std::to_string(std::clamp(stored, 1, MAX_LEVEL)) + " it is");
    saveLevel(stored);
  } else {
    _myUserData->curLevel = stored;
  }
}

int UserDataMgr::getCurLevel() {
  if (!_myUserData) Init();
  return _myUserData->curLevel;
}

bool UserDataMgr::saveLevel(int level) {
  if (!_myUserData) Init();  // callers are expected to have run Init; read the store rather than fail
  level = std::clamp(level, 1, MAX_LEVEL);
  _myUserData->curLevel = level;
  return plat::Prefs().SetInt(PrefsKeys::CUR_LEVEL, level);
}

}  // namespace tangent
