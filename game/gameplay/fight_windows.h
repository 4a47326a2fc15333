#pragma once
// The level controller's seam to the window framework and the localised texts:
//   CloseAllWindow()  -> WindowManager::CloseAllWindow()
//   Open(id)          -> WindowManager::Open(WindowId::RESTART / WIN / LOST)
//   Close(id)         -> WindowManager::Close(WindowId::LOST)
//   LevelLabel(n)     -> GameText::UI_3() + " " + n   (the text of key "Level")
//   TellProgressNotSaved() -> WindowManager::Open(WindowId::INFO_TIP) with GameText::UI_12()
// A gameplay scene loaded without the first scene (a test, the level checker, --scene
// GameScen) still has its windows: the window table is registered on first use.
// Gameplay declares the seam and the window framework's side implements it
// (game/ui/windows/fight_windows.cpp), so gameplay includes nothing of ui/.
#include <string>
#include <vector>

namespace tangent {

enum class FightWindowId { RESTART, WIN, LOST };
const char* FightWindowIdName(FightWindowId id);

namespace FightWindows {
void CloseAllWindow();
void Open(FightWindowId id);
void Close(FightWindowId id);
bool IsOpened(FightWindowId id);
// The ids of every open window, in the order they opened (the state dump's "windows.opened").
std::vector<std::string> Opened();
std::string LevelLabel(int levelNum);
// The info tip that the player's progress could not be saved, once a run: a disk that stays full
// would otherwise bring it back at every level.
void TellProgressNotSaved();
}  // namespace FightWindows

}  // namespace tangent
