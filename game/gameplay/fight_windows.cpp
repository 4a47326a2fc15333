/*
 * Tracks which windows are open as a per-run list of ids and draws nothing itself. Opening appends
 * to the list, closing erases from it, and the queries read it in that order.
 */
#include "game/gameplay/fight_windows.h"

#include <algorithm>

#include "game/core/per_run.h"

namespace tangent {

namespace {
struct OpenedWindows {
  std::vector<FightWindowId> ids;
};
PerRun<OpenedWindows> gOpened;  // the run's open windows
std::vector<FightWindowId>& Ids() { return gOpened.get().ids; }
}  // namespace

const char* FightWindowIdName(FightWindowId id) {
  switch (id) {
    case FightWindowId::RESTART: return "RESTART";
    case FightWindowId::WIN: return "WIN";
    case FightWindowId::LOST: return "LOST";
  }
  return "?";
}

namespace FightWindows {

void CloseAllWindow() { Ids().clear(); }

void Open(FightWindowId id) {
  // The test keeps an id in the list at most once, so opening a window again leaves its place
  // unchanged.
  if (!IsOpened(id)) Ids().push_back(id);
}

// Closing a window that is not open changes nothing.
void Close(FightWindowId id) { std::erase(Ids(), id); }

bool IsOpened(FightWindowId id) { return std::find(Ids().begin(), Ids().end(), id) != Ids().end(); }

std::vector<std::string> Opened() {
  std::vector<std::string> out;
  for (FightWindowId id : Ids()) out.push_back(FightWindowIdName(id));
  return out;
}

std::string LevelLabel(int levelNum) { return "Level " + std::to_string(levelNum); }

}  // namespace FightWindows
}  // namespace tangent
