/*
 * Binds the rating window's package components to C++ classes, so game code reaches children
 * through typed fields. BindAll has to run before any of these components are built, because it
 * tells the kit which class to make for each URL. Building one then runs its OnConstruct, which
 * looks children up by name, and UnboundNames lists the lookups that came back null.
 */
#include "game/ui/generated/ui_evaluate.h"
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.

#include "platform/ui/object_factory.h"
#include "platform/ui/ui_package.h"

namespace tangent::UI::Evaluate {

std::shared_ptr<UIEvaluateFrame> UIEvaluateFrame::CreateInstance() {
  // The cast also gives null when the kit built some other class for this component, as happens if
  // BindAll has not run.
  return std::dynamic_pointer_cast<UIEvaluateFrame>(plat::ui::UIPackage::CreateObject("Evaluate", "EvaluateFrame"));
}

void UIEvaluateFrame::OnConstruct() {
  plat::ui::GComponent::OnConstruct();
  commonBg = BindChild<plat::ui::GComponent>("commonBg");
  btnTouchFrame = BindChild<plat::ui::GButton>("btnTouchFrame");
  txtInfo = BindChild<plat::ui::GTextField>("txtInfo");
  // The stars need UIButtonStar already registered; a star built as a plain button leaves its
  // field null.
  btnStar1 = BindChild<UIButtonStar>("btnStar1");
  btnStar2 = BindChild<UIButtonStar>("btnStar2");
  btnStar3 = BindChild<UIButtonStar>("btnStar3");
  btnStar4 = BindChild<UIButtonStar>("btnStar4");
  btnStar5 = BindChild<UIButtonStar>("btnStar5");
  btnClose = BindChild<plat::ui::GButton>("btnClose");
  btnEvaluate = BindChild<plat::ui::GButton>("btnEvaluate");
  imgGudie = BindChild<plat::ui::GImage>("imgGudie");
  trnGuide = GetTransition("trnGuide");
}

std::vector<std::string> UIEvaluateFrame::UnboundNames() const {
  // With btnStar3 and trnGuide unbound the result is btnStar3, trnGuide, in binding order. Before
  // OnConstruct it holds all twelve names.
  std::vector<std::string> out;
  if (!commonBg) out.push_back("commonBg");
  if (!btnTouchFrame) out.push_back("btnTouchFrame");
  if (!txtInfo) out.push_back("txtInfo");
  if (!btnStar1) out.push_back("btnStar1");
  if (!btnStar2) out.push_back("btnStar2");
  if (!btnStar3) out.push_back("btnStar3");
  if (!btnStar4) out.push_back("btnStar4");
  if (!btnStar5) out.push_back("btnStar5");
  if (!btnClose) out.push_back("btnClose");
  if (!btnEvaluate) out.push_back("btnEvaluate");
  if (!imgGudie) out.push_back("imgGudie");
  if (!trnGuide) out.push_back("trnGuide");
  return out;
}

std::shared_ptr<UIButtonStar> UIButtonStar::CreateInstance() {
  return std::dynamic_pointer_cast<UIButtonStar>(plat::ui::UIPackage::CreateObject("Evaluate", "ButtonStar"));
}

void UIButtonStar::OnConstruct() {
  plat::ui::GButton::OnConstruct();
  imgStar = BindChild<plat::ui::GImage>("imgStar");
}

std::vector<std::string> UIButtonStar::UnboundNames() const {
  std::vector<std::string> out;
  if (!imgStar) out.push_back("imgStar");
  return out;
}

void UIButtonStar::SetStarImg(bool visible) {
  // Does nothing when the image was not bound, so callers need not check imgStar first.
  if (imgStar) imgStar->SetVisible(visible);
}

void EvaluateBinder::BindAll() {
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIEvaluateFrame::URL, [] { return std::make_shared<UIEvaluateFrame>(); });
  plat::ui::UIObjectFactory::SetPackageItemExtension(UIButtonStar::URL, [] { return std::make_shared<UIButtonStar>(); });
}

}  // namespace tangent::UI::Evaluate
