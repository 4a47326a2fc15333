#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Evaluate" package (file "UI/Evalueate"): its bound components and binder.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controller.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/gcomponent.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/gimage.h"
#include "platform/ui/glist.h"
#include "platform/ui/gloader.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/transition.h"

namespace tangent::UI::Evaluate {

class UIEvaluateFrame;
class UIButtonStar;

class UIEvaluateFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://30gg223fhnbr2";
  // A new "EvaluateFrame" of package "Evaluate"; null when the package or the component is missing.
  static std::shared_ptr<UIEvaluateFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  plat::ui::GButton* btnTouchFrame = nullptr;
  plat::ui::GTextField* txtInfo = nullptr;
  UIButtonStar* btnStar1 = nullptr;
  UIButtonStar* btnStar2 = nullptr;
  UIButtonStar* btnStar3 = nullptr;
  UIButtonStar* btnStar4 = nullptr;
  UIButtonStar* btnStar5 = nullptr;
  plat::ui::GButton* btnClose = nullptr;
  plat::ui::GButton* btnEvaluate = nullptr;
  plat::ui::GImage* imgGudie = nullptr;
  plat::ui::Transition* trnGuide = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonStar : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://30gg223fhnbr4";
  // A new "ButtonStar" of package "Evaluate"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonStar> CreateInstance();

  plat::ui::GImage* imgStar = nullptr;
  // A lit star shows its star image.
  void SetStarImg(bool visible);

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class EvaluateBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Evaluate
