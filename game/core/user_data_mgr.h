#pragma once
// The player's progress: the number of the level to play next, kept in memory and under
// "curLevel" in the preference store. The first level is 1; a store without the key starts
// there and writes it back at once.
#include <cstdint>
#include <memory>

#include "game/core/singleton_base.h"

namespace tangent {

struct UserData {
  std::int32_t curLevel = 1;  // level to play next, 1 or more
};

class UserDataMgr : public SingletonBase<UserDataMgr> {
 public:
  // Reads the store again (a second call re-reads it).
  void Init();
  // Init()s first when nothing has been read yet.
  int getCurLevel();
  // Writes the level to the store and keeps it.
  void saveLevel(int level);

 private:
  std::unique_ptr<UserData> _myUserData;
};

}  // namespace tangent
