/*
 * The constructor keeps the caller's text for InitControl to show, because uiPanel is still null
 * at construction.
 */
#include "game/ui/windows/info_tip_window.h"

#include "game/localisation/game_text.h"

namespace tangent {

InfoTipWindow::InfoTipWindow(const std::vector<std::any>& values) {
  // Given a pointer, any_cast returns null for another type, so a const char* leaves _text empty,
  // as no values do.
  if (const auto* text = values.empty() ? nullptr : std::any_cast<std::string>(&values.front())) _text = *text;
}

void InfoTipWindow::InitControl() {
  UI::InfoTip::UIPanelContainer* panel = uiPanel ? uiPanel->panel : nullptr;
  if (!panel) return;
  if (panel->btnClose) panel->btnClose->onClick.Add([this](plat::ui::EventContext&) { Close(); });
  if (panel->txtTitle) panel->txtTitle->SetText(GameText::UI_9());
  if (panel->txtInfo) panel->txtInfo->SetText(_text.empty() ? GameText::UI_10() : _text);
}

}  // namespace tangent
