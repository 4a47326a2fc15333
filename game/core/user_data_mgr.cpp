#include "game/core/user_data_mgr.h"

#include "game/core/preference_keys.h"
#include "platform/core/log.h"

namespace tangent {

void UserDataMgr::Init() {
  plat::Log::Info("UserDataMgr.init");
  _myUserData = std::make_unique<UserData>();
  int stored = plat::Prefs().GetInt(PrefsKeys::CUR_LEVEL, 0);
  if (stored == 0) {
    _myUserData->curLevel = 1;
    saveLevel(1);
  } else {
    _myUserData->curLevel = stored;
  }
}

int UserDataMgr::getCurLevel() {
  if (!_myUserData) Init();
  return _myUserData->curLevel;
}

void UserDataMgr::saveLevel(int level) {
  if (!_myUserData) Init();  // callers are expected to have run Init; read the store rather than fail
  plat::Prefs().SetInt(PrefsKeys::CUR_LEVEL, level);
  _myUserData->curLevel = level;
}

}  // namespace tangent
