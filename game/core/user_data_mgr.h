#pragma once
// The player's progress: the number of the level to play next, kept in memory and under
// "curLevel" in the preference store. The first level is 1; a store without the key starts
// there and writes it back at once. Levels stay between 1 and MAX_LEVEL wherever they come
// from (a hand-edited store, the console) and however far the player goes.
#include <cstdint>
#include <memory>

#include "game/core/singleton_base.h"
#include "platform/app/engine_config.h"

namespace tangent {

struct UserData {
  std::int32_t curLevel = 1;  // level to play next, 1 or more
};

class UserDataMgr : public SingletonBase<UserDataMgr> {
 public:
  static constexpr int MAX_LEVEL = plat::EngineConfig::kMaxLevel;
  // The level after `level`; the last one is followed by itself.
  static int NextLevel(int level) { return level < MAX_LEVEL ? level + 1 : MAX_LEVEL; }

  // Reads the store again (a second call re-reads it). A stored level out of bounds is
  // repaired and written back: below 1 plays level 1, above MAX_LEVEL plays MAX_LEVEL.
  void Init();
  // Init()s first when nothing has been read yet.
  int getCurLevel();
  // Writes the level (brought within bounds) to the store and keeps it. False when the store
  // did not take it (the store has logged why); the level is kept for this run all the same.
  bool saveLevel(int level);

 private:
  std::unique_ptr<UserData> _myUserData;
};

}  // namespace tangent
