/*
 * Connects the win frame and the button inside it to the "Win" package. BindAll() registers both
 * classes by URL and has to come before the first CreateInstance(); construction then fills the
 * fields by name. UnboundNames() reports for one component at a time, so the frame and its button
 * are checked separately.
 */
#include "game/ui/generated/ui_win.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Win {

std::shared_ptr<UIWinFrame> UIWinFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIWinFrame>(plat::ui::UIPackage::CreateObject("Win", "WinFrame"));
}

void UIWinFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  lblwin = BindChild<plat::ui::GTextField>("lblwin");
  // Null unless the child was built as a UIButtonPlayNext, which depends on the second
  // registration in BindAll().
  btnPlayNext = BindChild<UIButtonPlayNext>("btnPlayNext");
  trnEnter = GetTransition("trnEnter");
}

std::vector<std::string> UIWinFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!lblwin) out.push_back("lblwin");
  if (!btnPlayNext) out.push_back("btnPlayNext");
  if (!trnEnter) out.push_back("trnEnter");
  return out;
}

std::shared_ptr<UIButtonPlayNext> UIButtonPlayNext::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonPlayNext>(plat::ui::UIPackage::CreateObject("Win", "ButtonPlayNext"));
}

void UIButtonPlayNext::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  btnReplay = BindChild<plat::ui::GImage>("btnReplay");
  // An image inside the button, not the frame's field of the same name, which is the button
  // itself.
  btnPlayNext = BindChild<plat::ui::GImage>("btnPlayNext");
}

std::vector<std::string> UIButtonPlayNext::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnReplay) out.push_back("btnReplay");
  if (!btnPlayNext) out.push_back("btnPlayNext");
  return out;
}

void WinBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIWinFrame::URL, [] { return std::make_shared<UIWinFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonPlayNext::URL, [] { return std::make_shared<UIButtonPlayNext>(); });
}

}  // namespace tangent::UI::Win
