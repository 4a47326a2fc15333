/*
 * Ties the components of the "Home" UI package to C++ classes, so that game code reaches their
 * parts through typed pointers. BindAll registers a factory per component URL and has to run
 * before the components are built. When the kit constructs one, OnConstruct looks its parts up by
 * name and stores raw pointers, which stay null for parts that were not found. UnboundNames then
 * reports those nulls. The settings button also carries its own click behaviour.
 */
#include "game/ui/generated/ui_home.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"
#include "game/audio/sound_tool.h"
#include "game/ui/framework/window_manager.h"

namespace tangent::UI::Home {

std::shared_ptr<UIButtonInfo> UIButtonInfo::CreateInstance() {
  // The cast also gives null when the kit built the component as a plain button, as happens if
  // BindAll has not registered this class yet.
  return std::dynamic_pointer_cast<UIButtonInfo>(plat::ui::UIPackage::CreateObject("Home", "ButtonInfo"));
}

void UIButtonInfo::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  imgframe = BindChild<plat::ui::GImage>("imgframe");
  txtName = BindChild<plat::ui::GTextField>("txtName");
}

// Reads the pointers OnConstruct left behind, so calling it on an object not yet constructed lists
// both names.
std::vector<std::string> UIButtonInfo::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgframe) out.push_back("imgframe");
  if (!txtName) out.push_back("txtName");
  return out;
}

void UIButtonInfo::SetTitle(const std::string& buttonName) {
  // Without a bound text field the caption is dropped silently; UnboundNames is where the gap
  // shows.
  if (txtName) txtName->SetText(buttonName);
}

std::shared_ptr<UICommonBg> UICommonBg::CreateInstance() {
  return std::dynamic_pointer_cast<UICommonBg>(plat::ui::UIPackage::CreateObject("Home", "CommonBg"));
}

void UICommonBg::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GLoader>("commonBg");
}

std::vector<std::string> UICommonBg::UnboundNames() const {
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  return out;
}

std::shared_ptr<UIButtonClose> UIButtonClose::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonClose>(plat::ui::UIPackage::CreateObject("Home", "ButtonClose"));
}

void UIButtonClose::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  btnClose = BindChild<plat::ui::GImage>("btnClose");
}

std::vector<std::string> UIButtonClose::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnClose) out.push_back("btnClose");
  return out;
}

std::shared_ptr<UIMainHomeFrame> UIMainHomeFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIMainHomeFrame>(plat::ui::UIPackage::CreateObject("Home", "MainHomeFrame"));
}

void UIMainHomeFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // The four children below are bound as this package's own classes, so their factories must be
  // registered too: a btnSet built as a plain GButton would leave the pointer null.
  commBg = BindChild<UICommonBg>("commBg");
  btnPlayGame = BindChild<UIButtonPlay>("btnPlayGame");
  btnAD = BindChild<UIButtonAD>("btnAD");
  btnSet = BindChild<UIButtonSet>("btnSet");
  // Transitions are not children, hence the separate lookup by name.
  trnEnter = GetTransition("trnEnter");
}

// Checks this frame's own pointers without descending: a frame lacking just its transition gives
// {"trnEnter"}, while a missing loader inside commBg shows up in that component's own list.
std::vector<std::string> UIMainHomeFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!commBg) out.push_back("commBg");
  if (!btnPlayGame) out.push_back("btnPlayGame");
  if (!btnAD) out.push_back("btnAD");
  if (!btnSet) out.push_back("btnSet");
  if (!trnEnter) out.push_back("trnEnter");
  return out;
}

std::shared_ptr<UIButtonPlay> UIButtonPlay::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonPlay>(plat::ui::UIPackage::CreateObject("Home", "ButtonPlay"));
}

void UIButtonPlay::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  // Here the name means the image inside the button; in UIMainHomeFrame the same name means the
  // button itself.
  btnPlayGame = BindChild<plat::ui::GImage>("btnPlayGame");
}

std::vector<std::string> UIButtonPlay::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnPlayGame) out.push_back("btnPlayGame");
  return out;
}

std::shared_ptr<UIButtonSet> UIButtonSet::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonSet>(plat::ui::UIPackage::CreateObject("Home", "ButtonSet"));
}

void UIButtonSet::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  btnSet = BindChild<plat::ui::GImage>("btnSet");
  // The settings button opens its window wherever it is placed.
  onClick.Add([](plat::ui::EventContext&) {
    // The handler captures nothing, so it does not depend on this button's lifetime, and it is
    // attached even if the image was not found. A screen that adds its own opening handler would
    // request the window twice per click.
    WindowManager::Open(WindowId::SETTING);
    SoundTool::inst().PlaySoundEffect("Sound/btnClick");
  });
}

std::vector<std::string> UIButtonSet::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnSet) out.push_back("btnSet");
  return out;
}

std::shared_ptr<UIButtonAD> UIButtonAD::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonAD>(plat::ui::UIPackage::CreateObject("Home", "ButtonAD"));
}

void UIButtonAD::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  btnAD = BindChild<plat::ui::GImage>("btnAD");
}

std::vector<std::string> UIButtonAD::UnboundNames() const {
  std::vector<std::string> out;
  if (!btnAD) out.push_back("btnAD");
  return out;
}

// Each factory returns a fresh, unbound object; its pointers are filled later by OnConstruct. A
// class left out here would make its CreateInstance return null and typed lookups of it fail.
void HomeBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonInfo::URL, [] { return std::make_shared<UIButtonInfo>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UICommonBg::URL, [] { return std::make_shared<UICommonBg>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonClose::URL, [] { return std::make_shared<UIButtonClose>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIMainHomeFrame::URL, [] { return std::make_shared<UIMainHomeFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonPlay::URL, [] { return std::make_shared<UIButtonPlay>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonSet::URL, [] { return std::make_shared<UIButtonSet>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonAD::URL, [] { return std::make_shared<UIButtonAD>(); });
}

}  // namespace tangent::UI::Home
