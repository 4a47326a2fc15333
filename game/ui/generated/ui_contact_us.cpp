/*
 * Ties the main component of the "ContactUs" package to a typed class. BindAll registers the class
 * with the kit and must run before CreateInstance, whose cast otherwise yields null; OnConstruct
 * then fills the child pointers by name.
 */
#include "game/ui/generated/ui_contact_us.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::ContactUs {

std::shared_ptr<UIContactUsFrame> UIContactUsFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIContactUsFrame>(plat::ui::UIPackage::CreateObject("ContactUs", "ContactUsFrame"));
}

void UIContactUsFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // A child that is missing or of another kind leaves its pointer null, and UnboundNames reports
  // it by name.
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  txtInfo = BindChild<plat::ui::GTextField>("txtInfo");
  btnContactUs = BindChild<plat::ui::GButton>("btnContactUs");
  btnClose = BindChild<plat::ui::GButton>("btnClose");
}

std::vector<std::string> UIContactUsFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!txtInfo) out.push_back("txtInfo");
  if (!btnContactUs) out.push_back("btnContactUs");
  if (!btnClose) out.push_back("btnClose");
  return out;
}

void ContactUsBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIContactUsFrame::URL, [] { return std::make_shared<UIContactUsFrame>(); });
}

}  // namespace tangent::UI::ContactUs
