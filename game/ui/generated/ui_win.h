#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Win" package (file "UI/Win"): its bound components and binder.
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

namespace tangent::UI::Win {

class UIWinFrame;
class UIButtonPlayNext;

class UIWinFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://xg8mpnf9fwv20";
  // A new "WinFrame" of package "Win"; null when the package or the component is missing.
  static std::shared_ptr<UIWinFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  plat::ui::GTextField* lblwin = nullptr;
  UIButtonPlayNext* btnPlayNext = nullptr;
  plat::ui::Transition* trnEnter = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonPlayNext : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://xg8mpnf9gcvq5";
  // A new "ButtonPlayNext" of package "Win"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonPlayNext> CreateInstance();

  plat::ui::GImage* btnReplay = nullptr;
  plat::ui::GImage* btnPlayNext = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class WinBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Win
