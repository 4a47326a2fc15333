#include "game/ui/windows/restart_window.h"

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace tangent {

void ReStartWindow::InitControl() {
  if (!uiPanel) return;
  uiPanel->onClick.Add([this](plat::ui::EventContext&) { onClicked(); });
  if (uiPanel->btnReStart) uiPanel->btnReStart->onClick.Add([this](plat::ui::EventContext&) { onClicked(); });
}

void ReStartWindow::OnShown() {
  GameWindow::OnShown();
  plat::Log::Info("Restartwindow OnShown-----");
}

void ReStartWindow::OnUpdate() {
  GameWindow::OnUpdate();
  for (const plat::PointerEvent& ev : plat::Input::pointerEvents())
    if (ev.type == plat::PointerEvent::Type::Down && ev.button == 0) {
      onClicked();
      return;
    }
}

void ReStartWindow::onClicked() {
  if (_isClosing || isDisposed()) return;
  Close();
}

}  // namespace tangent
