/*
 * Orders start-up across two lifecycle steps, so that Init has run on the language and any outside
 * services before the home window opens.
 */
#include "game/ui/windows/preload_window.h"

#include "game/localisation/langue_model.h"
#include "game/services/third_init.h"
#include "game/ui/framework/ui_tool.h"
#include "game/ui/framework/window_manager.h"
#include "platform/core/log.h"

namespace tangent {

void PreloadWindow::InitControl() {
  LangueModel::inst().Init();
  UITool::RemoveAllPackage();
}

void PreloadWindow::OnShown() {
  GameWindow::OnShown();
  // A scene without the component costs only a warning; MainHome opens either way.
  if (ThirdInit* third = ThirdInit::Find()) {
    third->Init();
  } else {
    plat::Log::Warning("@PreloadWindow no outside-services component in the scene: the services and ads stay off");
  }
  WindowManager::Open(WindowId::MainHome);
}

}  // namespace tangent
