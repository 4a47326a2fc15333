/*
 * Wires the title screen's buttons; the first tap on play sounds a click, reverses the enter
 * transition and asks the engine for the gameplay scene.
 */
#include "game/ui/windows/main_home_window.h"

#include "game/audio/sound_tool.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace tangent {

void MainHomeWindow::InitControl() {
  if (!uiPanel) return;
  if (uiPanel->btnPlayGame) uiPanel->btnPlayGame->onClick.Add([this](plat::ui::EventContext&) { onClicked(); });
  if (uiPanel->btnAD) uiPanel->btnAD->onClick.Add([](plat::ui::EventContext&) {});
}

void MainHomeWindow::onClicked() {
  // A second tap while the scene loads must not load it again.
  if (isClicked) return;
  SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  plat::Log::Info("go to GameScen ******");
  isClicked = true;
  if (uiPanel && uiPanel->trnEnter) uiPanel->trnEnter->PlayReverse();
  // LoadScene only stores the name; the engine swaps scenes at a frame's end, after this handler
  // has returned.
  if (plat::Engine* engine = plat::Engine::Current()) engine->LoadScene(GAME_SCENE);
}

}  // namespace tangent
