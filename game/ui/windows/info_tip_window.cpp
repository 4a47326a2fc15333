/*
 * Wires the close button and fills in the title and the text when the window initialises; a
 * control the layout lacks is skipped.
 */
#include "game/ui/windows/info_tip_window.h"

#include "game/localisation/game_text.h"

namespace tangent {

void InfoTipWindow::InitControl() {
  UI::InfoTip::UIPanelContainer* panel = uiPanel ? uiPanel->panel : nullptr;
  if (!panel) return;
  if (panel->btnClose) panel->btnClose->onClick.Add([this](plat::ui::EventContext&) { Close(); });
  if (panel->txtTitle) panel->txtTitle->SetText(GameText::UI_9());
  if (panel->txtInfo) panel->txtInfo->SetText(GameText::UI_10());
}

}  // namespace tangent
