/*
 * Binds the components of the Preload package, among them a banner, themed backgrounds, an image
 * slide and a theme picker, to C++ classes. BindAll registers a class for each URL and has to run
 * before the kit builds any of them. Construction then fills each object's fields from three
 * sources: children by name and kind, controllers by name, and transitions by name. UnboundNames
 * tests those fields and returns the names still null, so a lookup added to an OnConstruct needs a
 * matching test there.
 */
#include "game/ui/generated/ui_preload.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Preload {

std::shared_ptr<UIFullBannerRootFrame> UIFullBannerRootFrame::CreateInstance() {
  // The cast succeeds only if the kit used the class registered for this URL. Before BindAll has
  // run, the result is null even when the package and component are present.
  return std::dynamic_pointer_cast<UIFullBannerRootFrame>(plat::ui::UIPackage::CreateObject("Preload", "FullBannerRootFrame"));
}

void UIFullBannerRootFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // Needs UIBannerPlaceHolder registered too, as the holder is built as part of this frame. If it
  // is built as a plain component, the field stays null.
  comBannerHolder = BindChild<UIBannerPlaceHolder>("comBannerHolder");
}

std::vector<std::string> UIFullBannerRootFrame::UnboundNames() const {
  // Reports the holder itself but nothing within it; a missing gpHolder or tlShowUp is found by
  // asking the holder.
  std::vector<std::string> out;
  if (!comBannerHolder) out.push_back("comBannerHolder");
  return out;
}

std::shared_ptr<UIBannerPlaceHolder> UIBannerPlaceHolder::CreateInstance() {
  return std::dynamic_pointer_cast<UIBannerPlaceHolder>(plat::ui::UIPackage::CreateObject("Preload", "BannerPlaceHolder"));
}

void UIBannerPlaceHolder::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  gpHolder = BindChild<plat::ui::GImage>("gpHolder");
  // Controllers and transitions belong to the component and are not children, hence the separate
  // calls. Giving a child the name ctrlState would not satisfy this lookup.
  ctrlState = GetController("ctrlState");
  tlShowUp = GetTransition("tlShowUp");
}

std::vector<std::string> UIBannerPlaceHolder::UnboundNames() const {
  // With the image present but both ctrlState and tlShowUp absent, the result is ctrlState,
  // tlShowUp.
  std::vector<std::string> out;
  if (!gpHolder) out.push_back("gpHolder");
  if (!ctrlState) out.push_back("ctrlState");
  if (!tlShowUp) out.push_back("tlShowUp");
  return out;
}

std::shared_ptr<UIBtnRectBg> UIBtnRectBg::CreateInstance() {
  return std::dynamic_pointer_cast<UIBtnRectBg>(plat::ui::UIPackage::CreateObject("Preload", "BtnRectBg"));
}

void UIBtnRectBg::OnConstruct() {
  // In spite of the Btn prefix, setup goes through GComponent and not GButton, as it does for the
  // cube, circle and pop backgrounds below.
  plat::ui::GComponent::OnConstruct();
  imgBg = BindChild<plat::ui::GImage>("imgBg");
  // Each background looks up a ctrlTheme of its own, so changing the theme on one object does not
  // by itself change the others.
  ctrlTheme = GetController("ctrlTheme");
}

std::vector<std::string> UIBtnRectBg::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgBg) out.push_back("imgBg");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  return out;
}

std::shared_ptr<UIBtnCubeBg> UIBtnCubeBg::CreateInstance() {
  return std::dynamic_pointer_cast<UIBtnCubeBg>(plat::ui::UIPackage::CreateObject("Preload", "BtnCubeBg"));
}

void UIBtnCubeBg::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // The cube and circle backgrounds bind a shadow image as well; the rectangular and pop ones have
  // no such field.
  imgShadow = BindChild<plat::ui::GImage>("imgShadow");
  imgBg = BindChild<plat::ui::GImage>("imgBg");
  ctrlTheme = GetController("ctrlTheme");
}

std::vector<std::string> UIBtnCubeBg::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgShadow) out.push_back("imgShadow");
  if (!imgBg) out.push_back("imgBg");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  return out;
}

std::shared_ptr<UIBtnCircleBg> UIBtnCircleBg::CreateInstance() {
  return std::dynamic_pointer_cast<UIBtnCircleBg>(plat::ui::UIPackage::CreateObject("Preload", "BtnCircleBg"));
}

void UIBtnCircleBg::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // Same three names as UIBtnCubeBg, yet the classes are unrelated, so code handling both must
  // treat them separately.
  imgShadow = BindChild<plat::ui::GImage>("imgShadow");
  imgBg = BindChild<plat::ui::GImage>("imgBg");
  ctrlTheme = GetController("ctrlTheme");
}

std::vector<std::string> UIBtnCircleBg::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgShadow) out.push_back("imgShadow");
  if (!imgBg) out.push_back("imgBg");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  return out;
}

std::shared_ptr<UIImageSlideCom> UIImageSlideCom::CreateInstance() {
  return std::dynamic_pointer_cast<UIImageSlideCom>(plat::ui::UIPackage::CreateObject("Preload", "ImageSlideCom"));
}

void UIImageSlideCom::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // Bound as a GLoader, not a GImage. If the package held a plain image under this name, the field
  // would be null and the name reported.
  imgSlide = BindChild<plat::ui::GLoader>("imgSlide");
  // The two fades are independent lookups, so one may be null while the other is bound. Check the
  // one about to be played.
  tlFadeOut = GetTransition("tlFadeOut");
  tlFadeIn = GetTransition("tlFadeIn");
}

std::vector<std::string> UIImageSlideCom::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgSlide) out.push_back("imgSlide");
  if (!tlFadeOut) out.push_back("tlFadeOut");
  if (!tlFadeIn) out.push_back("tlFadeIn");
  return out;
}

std::shared_ptr<UIBtnPopBg> UIBtnPopBg::CreateInstance() {
  return std::dynamic_pointer_cast<UIBtnPopBg>(plat::ui::UIPackage::CreateObject("Preload", "BtnPopBg"));
}

void UIBtnPopBg::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // The field is empty until OnConstruct has run, so an object made directly with make_shared, and
  // not by the kit, has nothing bound.
  imgBg = BindChild<plat::ui::GImage>("imgBg");
  ctrlTheme = GetController("ctrlTheme");
}

std::vector<std::string> UIBtnPopBg::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgBg) out.push_back("imgBg");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  return out;
}

std::shared_ptr<UIPreloadFrame> UIPreloadFrame::CreateInstance() {
  return std::dynamic_pointer_cast<UIPreloadFrame>(plat::ui::UIPackage::CreateObject("Preload", "PreloadFrame"));
}

void UIPreloadFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // Only the controller is bound. UnboundNames therefore says nothing about the frame's children,
  // and an empty result does not show that they are present.
  ctrlState = GetController("ctrlState");
}

std::vector<std::string> UIPreloadFrame::UnboundNames() const {
  std::vector<std::string> out;
  if (!ctrlState) out.push_back("ctrlState");
  return out;
}

std::shared_ptr<UIColorfulBgCom> UIColorfulBgCom::CreateInstance() {
  return std::dynamic_pointer_cast<UIColorfulBgCom>(plat::ui::UIPackage::CreateObject("Preload", "ColorfulBgCom"));
}

void UIColorfulBgCom::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // A GGraph here, while imgBg in the other background classes is a GImage, so code written for
  // one does not compile against the other.
  imgBg = BindChild<plat::ui::GGraph>("imgBg");
}

std::vector<std::string> UIColorfulBgCom::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgBg) out.push_back("imgBg");
  return out;
}

std::shared_ptr<UIPureStyleBgCom> UIPureStyleBgCom::CreateInstance() {
  return std::dynamic_pointer_cast<UIPureStyleBgCom>(plat::ui::UIPackage::CreateObject("Preload", "PureStyleBgCom"));
}

void UIPureStyleBgCom::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  imgBg = BindChild<plat::ui::GImage>("imgBg");
  // Theme and item are two separate controllers; setting one leaves the other's choice as it was.
  ctrlTheme = GetController("ctrlTheme");
  ctrlItem = GetController("ctrlItem");
}

std::vector<std::string> UIPureStyleBgCom::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgBg) out.push_back("imgBg");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  if (!ctrlItem) out.push_back("ctrlItem");
  return out;
}

std::shared_ptr<UIThemeSltItem> UIThemeSltItem::CreateInstance() {
  return std::dynamic_pointer_cast<UIThemeSltItem>(plat::ui::UIPackage::CreateObject("Preload", "ThemeSltItem"));
}

void UIThemeSltItem::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  // Both of the item's bindings are controllers, so its look is changed by switching their pages
  // and not through child pointers.
  ctrlSelected = GetController("ctrlSelected");
  ctrlTheme = GetController("ctrlTheme");
}

std::vector<std::string> UIThemeSltItem::UnboundNames() const {
  std::vector<std::string> out;
  if (!ctrlSelected) out.push_back("ctrlSelected");
  if (!ctrlTheme) out.push_back("ctrlTheme");
  return out;
}

std::shared_ptr<UIThemePickerCom> UIThemePickerCom::CreateInstance() {
  return std::dynamic_pointer_cast<UIThemePickerCom>(plat::ui::UIPackage::CreateObject("Preload", "ThemePickerCom"));
}

void UIThemePickerCom::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  btnLast = BindChild<plat::ui::GButton>("btnLast");
  btnNext = BindChild<plat::ui::GButton>("btnNext");
  // Binds the list alone. Nothing here fills it or connects the two buttons to it; that is left to
  // the code using the picker.
  lstThemes = BindChild<plat::ui::GList>("lstThemes");
}

std::vector<std::string> UIThemePickerCom::UnboundNames() const {
  // If the package lacks btnNext only, the result is the single name btnNext, and the other two
  // fields remain usable.
  std::vector<std::string> out;
  if (!btnLast) out.push_back("btnLast");
  if (!btnNext) out.push_back("btnNext");
  if (!lstThemes) out.push_back("lstThemes");
  return out;
}

void PreloadBinder::BindAll() {
  // The frame is registered ahead of the holder it contains. That order is harmless as long as
  // both entries are made before the first frame is built.
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIFullBannerRootFrame::URL, [] { return std::make_shared<UIFullBannerRootFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIBannerPlaceHolder::URL, [] { return std::make_shared<UIBannerPlaceHolder>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIBtnRectBg::URL, [] { return std::make_shared<UIBtnRectBg>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIBtnCubeBg::URL, [] { return std::make_shared<UIBtnCubeBg>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIBtnCircleBg::URL, [] { return std::make_shared<UIBtnCircleBg>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIImageSlideCom::URL, [] { return std::make_shared<UIImageSlideCom>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIBtnPopBg::URL, [] { return std::make_shared<UIBtnPopBg>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIPreloadFrame::URL, [] { return std::make_shared<UIPreloadFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIColorfulBgCom::URL, [] { return std::make_shared<UIColorfulBgCom>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIPureStyleBgCom::URL, [] { return std::make_shared<UIPureStyleBgCom>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIThemeSltItem::URL, [] { return std::make_shared<UIThemeSltItem>(); });
  // Each function returns a new object per call, so every picker placed on screen has its own
  // button and list pointers.
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIThemePickerCom::URL, [] { return std::make_shared<UIThemePickerCom>(); });
}

}  // namespace tangent::UI::Preload
