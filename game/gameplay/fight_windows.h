#pragma once
// The level controller's one seam to the window framework and the localised texts, until they
// land. Each function is named after the framework call it stands for; the framework wires
// them through at merge:
//   CloseAllWindow()  -> WindowManager::CloseAllWindow()
//   Open(id)          -> WindowManager::Open(WindowId::RESTART / WIN / LOST)
//   Close(id)         -> WindowManager::Close(WindowId::LOST)
//   LevelLabel(n)     -> GameText::UI_3() + " " + n   (the text of key "Level")
// Until then the opened windows are only recorded, for the state dump ("windows.opened").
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
std::vector<std::string> Opened();
std::string LevelLabel(int levelNum);
}  // namespace FightWindows

}  // namespace tangent
