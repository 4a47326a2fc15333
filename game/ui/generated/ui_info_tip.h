#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "InfoTip" package (file "UI/InfoTip"): its bound components and binder.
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

namespace tangent::UI::InfoTip {

class UIPanelContainer;
class UIInfoTipFrame;

class UIPanelContainer : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://5hhsqtyxikrl3";
  // A new "PanelContainer" of package "InfoTip"; null when the package or the component is missing.
  static std::shared_ptr<UIPanelContainer> CreateInstance();

  plat::ui::GButton* btnClose = nullptr;
  plat::ui::GTextField* txtInfo = nullptr;
  plat::ui::GTextField* txtTitle = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIInfoTipFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://5hhsqtyxs8dq0";
  // A new "InfoTipFrame" of package "InfoTip"; null when the package or the component is missing.
  static std::shared_ptr<UIInfoTipFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  UIPanelContainer* panel = nullptr;
  plat::ui::Transition* trnOpen = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class InfoTipBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::InfoTip
