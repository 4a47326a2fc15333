/*
 * Binds the info popup to two classes: an outer frame with a background and opening transition,
 * and an inner panel with the title, text and close button. Both are registered by BindAll, and
 * that must come before the frame is built, since the frame's OnConstruct looks for a child of the
 * panel class.
 */
#include "game/ui/generated/ui_info_tip.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::InfoTip {

std::shared_ptr<UIPanelContainer> UIPanelContainer::CreateInstance() {
  return std::dynamic_pointer_cast<UIPanelContainer>(plat::ui::UIPackage::CreateObject("InfoTip", "PanelContainer"));
}

void UIPanelContainer::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  btnClose = BindChild<plat::ui::GButton>("btnClose");
  txtInfo = BindChild<plat::ui::GTextField>("txtInfo");
  txtTitle = BindChild<plat::ui::GTextField>("txtTitle");
}

std::vector<std::string> UIPanelContainer::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnClose) out.push_back("btnClose");
  if (!txtInfo) out.push_back("txtInfo");
  if (!txtTitle) out.push_back("txtTitle");
  return out;
}

std::shared_ptr<UIInfoTipFrame> UIInfoTipFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIInfoTipFrame>(plat::ui::UIPackage::CreateObject("InfoTip", "InfoTipFrame"));
}

void UIInfoTipFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  // The text fields are reached through this pointer, as in panel->txtInfo, so check it for null
  // before going further.
  panel = BindChild<UIPanelContainer>("panel");
  trnOpen = GetTransition("trnOpen");
}

std::vector<std::string> UIInfoTipFrame::UnboundNames() const {
  // Does not look inside the panel; call UnboundNames on the panel as well to learn whether
  // txtTitle or txtInfo is absent.
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!panel) out.push_back("panel");
  if (!trnOpen) out.push_back("trnOpen");
  return out;
}

void InfoTipBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIPanelContainer::URL, [] { return std::make_shared<UIPanelContainer>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIInfoTipFrame::URL, [] { return std::make_shared<UIInfoTipFrame>(); });
}

}  // namespace tangent::UI::InfoTip
