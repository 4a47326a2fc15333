/*
 * Binds the screen shown after a loss, and its four kinds of button, to C++ classes. BindAll
 * registers the classes first; the kit then builds the frame, whose OnConstruct finds its children
 * by name and stores them in typed fields. No click handlers are added here, so what the buttons
 * do is up to the code that uses the frame.
 */
#include "game/ui/generated/ui_lost.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Lost {

std::shared_ptr<UILostFrame> UILostFrame::CreateInstance() {
  // Yields null rather than a wrongly typed frame when the object built for this component is not
  // a UILostFrame.
  return std::dynamic_pointer_cast<UILostFrame>(plat::ui::UIPackage::CreateObject("Lost", "LostFrame"));
}

void UILostFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  lblLost = BindChild<plat::ui::GTextField>("lblLost");
  btnPlayAgain = BindChild<UIButtonPlayAgain>("btnPlayAgain");
  btnSet = BindChild<plat::ui::GButton>("btnSet");
  // btnVideo and btnVideoRight are two instances of one class. Each has its own txtLife, so a text
  // set on one does not appear on the other.
  btnVideo = BindChild<UIButtonVideoAD>("btnVideo");
  btnNo = BindChild<UIButtonNo>("btnNo");
  btnSkip = BindChild<UIButtonSkip>("btnSkip");
  btnVideoRight = BindChild<UIButtonVideoAD>("btnVideoRight");
  // Transitions are found by their own call, not through BindChild, but an absent one is null and
  // reported in the same way.
  trnEnter = GetTransition("trnEnter");
}

std::vector<std::string> UILostFrame::UnboundNames() const {
  // If the package has no btnSkip and no trnEnter, the result is btnSkip, trnEnter. A label absent
  // inside a button, such as txtNo, is not listed here but by that button's own UnboundNames.
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!lblLost) out.push_back("lblLost");
  if (!btnPlayAgain) out.push_back("btnPlayAgain");
  if (!btnSet) out.push_back("btnSet");
  if (!btnVideo) out.push_back("btnVideo");
  if (!btnNo) out.push_back("btnNo");
  if (!btnSkip) out.push_back("btnSkip");
  if (!btnVideoRight) out.push_back("btnVideoRight");
  if (!trnEnter) out.push_back("trnEnter");
  return out;
}

std::shared_ptr<UIButtonPlayAgain> UIButtonPlayAgain::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonPlayAgain>(plat::ui::UIPackage::CreateObject("Lost", "ButtonPlayAgain"));
}

void UIButtonPlayAgain::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  // An image, although it carries the same name as the button that holds it in UILostFrame.
  btnPlayAgain = BindChild<plat::ui::GImage>("btnPlayAgain");
}

std::vector<std::string> UIButtonPlayAgain::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnPlayAgain) out.push_back("btnPlayAgain");
  return out;
}

std::shared_ptr<UIButtonNo> UIButtonNo::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonNo>(plat::ui::UIPackage::CreateObject("Lost", "ButtonNo"));
}

void UIButtonNo::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  txtNo = BindChild<plat::ui::GTextField>("txtNo");
}

std::vector<std::string> UIButtonNo::UnboundNames() const {
  std::vector<std::string> out;
  if (!txtNo) out.push_back("txtNo");
  return out;
}

std::shared_ptr<UIButtonVideoAD> UIButtonVideoAD::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonVideoAD>(plat::ui::UIPackage::CreateObject("Lost", "ButtonVideoAD"));
}

void UIButtonVideoAD::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  // The string is the child's name in the package. Renaming the field does not change the lookup;
  // renaming the child does break it, and txtLife then stays null.
  txtLife = BindChild<plat::ui::GTextField>("txtLife");
}

std::vector<std::string> UIButtonVideoAD::UnboundNames() const {
  std::vector<std::string> out;
  if (!txtLife) out.push_back("txtLife");
  return out;
}

std::shared_ptr<UIButtonSkip> UIButtonSkip::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonSkip>(plat::ui::UIPackage::CreateObject("Lost", "ButtonSkip"));
}

void UIButtonSkip::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  txtSkip = BindChild<plat::ui::GTextField>("txtSkip");
}

std::vector<std::string> UIButtonSkip::UnboundNames() const {
  std::vector<std::string> out;
  if (!txtSkip) out.push_back("txtSkip");
  return out;
}

void LostBinder::BindAll() {
  // The frame binds children of all four button classes, so these entries belong together: leaving
  // one out makes the matching frame fields null even though the frame itself is built.
  plat::ui::UIObjectFactory::SetPackageItemExtension(UILostFrame::URL, [] { return std::make_shared<UILostFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonPlayAgain::URL, [] { return std::make_shared<UIButtonPlayAgain>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonNo::URL, [] { return std::make_shared<UIButtonNo>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonVideoAD::URL, [] { return std::make_shared<UIButtonVideoAD>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonSkip::URL, [] { return std::make_shared<UIButtonSkip>(); });
}

}  // namespace tangent::UI::Lost
