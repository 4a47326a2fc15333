#include "game/gameplay/fight_windows.h"

#include <any>
#include <utility>

#include "game/core/per_run.h"
#include "game/localisation/game_text.h"
#include "game/ui/framework/ui_package_name.h"
#include "game/ui/framework/ui_tool.h"
#include "game/ui/framework/win_tool.h"
#include "game/ui/framework/window_manager.h"

namespace tangent {

namespace {
WindowId ToWindowId(FightWindowId id) {
  switch (id) {
    case FightWindowId::RESTART: return WindowId::RESTART;
    case FightWindowId::WIN: return WindowId::WIN;
    case FightWindowId::LOST: return WindowId::LOST;
  }
  return WindowId::RESTART;
}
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

void CloseAllWindow() { WindowManager::CloseAllWindow(); }

void Open(FightWindowId id) {
  WinTool::RegisterWindows();  // once per run; the first scene has usually done it
  // The windows' pictures live in the home package, which the first scene loads for the whole
  // run; a run that starts in the gameplay scene (a checker script, a bug report) loads it here.
  UITool::LoadUIPackage(UIPackageName::Home, false);
  WindowManager::Open(ToWindowId(id));
}

void Close(FightWindowId id) {
  if (WindowManager::IsOpened(ToWindowId(id))) WindowManager::Close(ToWindowId(id));
}

bool IsOpened(FightWindowId id) { return WindowManager::IsOpened(ToWindowId(id)); }

std::vector<std::string> Opened() {
  std::vector<std::string> out;
  for (WindowId id : WindowManager::_lstOpenedWindow()) out.push_back(WindowIdName(id));
  return out;
}

std::string LevelLabel(int levelNum) { return GameText::UI_3() + " " + std::to_string(levelNum); }

void TellProgressNotSaved() {
  static PerRun<bool> told;
  if (std::exchange(told.get(), true)) return;
  WinTool::RegisterWindows();
  WindowManager::Open(WindowId::INFO_TIP, nullptr, {std::any(GameText::UI_12())});
}

}  // namespace FightWindows
}  // namespace tangent
