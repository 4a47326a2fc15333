#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Setting" package (file "UI/Setting"): its bound components and binder.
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

namespace tangent::UI::Setting {

class UISettingFrame;
class UIButtonSound;
class UIButtonShake;
class UIListItem;

class UISettingFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://4osq73pjr9mw8";
  // A new "SettingFrame" of package "Setting"; null when the package or the component is missing.
  static std::shared_ptr<UISettingFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  plat::ui::GTextField* lblTitle = nullptr;
  UIButtonSound* btnSound = nullptr;
  UIButtonShake* btnShake = nullptr;
  plat::ui::GList* lstLanguage = nullptr;
  plat::ui::GButton* btnClose = nullptr;
  plat::ui::GButton* btnEvaluate = nullptr;
  plat::ui::GTextField* lblLangNote = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonSound : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://4osq73pjr9mwc";
  // A new "ButtonSound" of package "Setting"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonSound> CreateInstance();

  plat::ui::GImage* imgSound = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonShake : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://4osq73pjr9mwd";
  // A new "ButtonShake" of package "Setting"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonShake> CreateInstance();

  plat::ui::GImage* imgNoShake = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIListItem : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://4osq73pjr9mwe";
  // A new "ListItem" of package "Setting"; null when the package or the component is missing.
  static std::shared_ptr<UIListItem> CreateInstance();

  plat::ui::GTextField* lblLanguage = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class SettingBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Setting
