/*
 * Builds the restart frame from the "Restart" package and fills its pointers by name.
 * RestartBinder::BindAll() has to run before a frame is created, so that the kit knows which class
 * to build for it.
 */
#include "game/ui/generated/ui_restart.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Restart {

std::shared_ptr<UIRestartFrame> UIRestartFrame::CreateInstance() {
  // The cast gives null when the built object is not a UIRestartFrame, as with an unregistered
  // class.
  return std::dynamic_pointer_cast<UIRestartFrame>(plat::ui::UIPackage::CreateObject("Restart", "RestartFrame"));
}

void UIRestartFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  btnReStart = BindChild<plat::ui::GButton>("btnReStart");
  trnFadeIn = GetTransition("trnFadeIn");
}

std::vector<std::string> UIRestartFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnReStart) out.push_back("btnReStart");
  if (!trnFadeIn) out.push_back("trnFadeIn");
  return out;
}

void RestartBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIRestartFrame::URL, [] { return std::make_shared<UIRestartFrame>(); });
}

}  // namespace tangent::UI::Restart
