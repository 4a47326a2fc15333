/*
 * Ties the components of the "Setting" package to C++ classes. BindAll() registers a factory for
 * each class under its URL; CreateInstance() then has the package build the object, and
 * OnConstruct() looks up its parts by name and keeps them in fields. UnboundNames() reads those
 * fields, so its answer means something only after construction. A part that was not found is
 * null, and code using the field has to test for that.
 */
#include "game/ui/generated/ui_setting.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Setting {

std::shared_ptr<UISettingFrame> UISettingFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UISettingFrame>(plat::ui::UIPackage::CreateObject("Setting", "SettingFrame"));
}

void UISettingFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  lblTitle = BindChild<plat::ui::GTextField>("lblTitle");
  // Binds only if the kit built this child as a UIButtonSound, so BindAll() must run before the
  // frame is built. Had the child come out as a plain GButton, btnSound would be null and
  // UnboundNames() would list "btnSound".
  btnSound = BindChild<UIButtonSound>("btnSound");
  btnShake = BindChild<UIButtonShake>("btnShake");
  lstLanguage = BindChild<plat::ui::GList>("lstLanguage");
  btnClose = BindChild<plat::ui::GButton>("btnClose");
  btnEvaluate = BindChild<plat::ui::GButton>("btnEvaluate");
  lblLangNote = BindChild<plat::ui::GTextField>("lblLangNote");
}

// Checks the frame's own fields only: an imgSound missing inside btnSound is reported by that
// button's UnboundNames(), not here.
std::vector<std::string> UISettingFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!lblTitle) out.push_back("lblTitle");
  if (!btnSound) out.push_back("btnSound");
  if (!btnShake) out.push_back("btnShake");
  if (!lstLanguage) out.push_back("lstLanguage");
  if (!btnClose) out.push_back("btnClose");
  if (!btnEvaluate) out.push_back("btnEvaluate");
  if (!lblLangNote) out.push_back("lblLangNote");
  return out;
}

std::shared_ptr<UIButtonSound> UIButtonSound::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonSound>(plat::ui::UIPackage::CreateObject("Setting", "ButtonSound"));
}

void UIButtonSound::OnConstruct() {
  // This class derives from GButton, so the button's own construction has to run, not just
  // GComponent's.
  plat::ui::GButton::OnConstruct();
  imgSound = BindChild<plat::ui::GImage>("imgSound");
}

std::vector<std::string> UIButtonSound::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgSound) out.push_back("imgSound");
  return out;
}

std::shared_ptr<UIButtonShake> UIButtonShake::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonShake>(plat::ui::UIPackage::CreateObject("Setting", "ButtonShake"));
}

void UIButtonShake::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  imgNoShake = BindChild<plat::ui::GImage>("imgNoShake");
}

std::vector<std::string> UIButtonShake::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgNoShake) out.push_back("imgNoShake");
  return out;
}

std::shared_ptr<UIListItem> UIListItem::CreateInstance() {
  return std::dynamic_pointer_cast<UIListItem>(plat::ui::UIPackage::CreateObject("Setting", "ListItem"));
}

void UIListItem::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  lblLanguage = BindChild<plat::ui::GTextField>("lblLanguage");
}

std::vector<std::string> UIListItem::UnboundNames() const {
  std::vector<std::string> out;
  if (!lblLanguage) out.push_back("lblLanguage");
  return out;
}

void SettingBinder::BindAll() {
  // The frame may come before its buttons here, because the factories only run later, when a
  // component is built.
  plat::ui::UIObjectFactory::SetPackageItemExtension(UISettingFrame::URL, [] { return std::make_shared<UISettingFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonSound::URL, [] { return std::make_shared<UIButtonSound>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonShake::URL, [] { return std::make_shared<UIButtonShake>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIListItem::URL, [] { return std::make_shared<UIListItem>(); });
}

}  // namespace tangent::UI::Setting
