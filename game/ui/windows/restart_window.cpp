#include "game/ui/windows/restart_window.h"

#include "game/ads/ad_monitor.h"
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
  // The raw taps include those a full-screen ad takes (its close button too), which the game
  // below never sees: while one is up the overlay waits for the player's next tap. The ad's
  // close reaches the ad layer from the SDK's worker, possibly within the frame of the closing
  // tap, so a frame that began under an ad counts as under it.
  const bool adUp = Ad::AdMonitor::InterstitialShowingCnt() > 0 || Ad::AdMonitor::VideoShowingCnt() > 0;
  const bool underAd = adUp || _adUpLastFrame;
  _adUpLastFrame = adUp;
  if (underAd) return;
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
