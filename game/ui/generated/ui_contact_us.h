#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "ContactUs" package (file "UI/ContactUs"): its bound components and binder.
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

namespace tangent::UI::ContactUs {

class UIContactUsFrame;

class UIContactUsFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://3cjufc1shnbr0";
  // A new "ContactUsFrame" of package "ContactUs"; null when the package or the component is missing.
  static std::shared_ptr<UIContactUsFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  plat::ui::GTextField* txtInfo = nullptr;
  plat::ui::GButton* btnContactUs = nullptr;
  plat::ui::GButton* btnClose = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class ContactUsBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::ContactUs
