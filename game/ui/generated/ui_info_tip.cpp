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

std::shared_ptr<UIInfoTipFrame> UIInfoTipFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIInfoTipFrame>(plat::ui::UIPackage::CreateObject("InfoTip", "InfoTipFrame"));
}

void UIInfoTipFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  panel = BindChild<UIPanelContainer>("panel");
  trnOpen = GetTransition("trnOpen");
}

void InfoTipBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIPanelContainer::URL, [] { return std::make_shared<UIPanelContainer>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIInfoTipFrame::URL, [] { return std::make_shared<UIInfoTipFrame>(); });
}

}  // namespace tangent::UI::InfoTip
