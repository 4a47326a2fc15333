#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Home" package (file "UI/Home"): its bound components and binder.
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

namespace tangent::UI::Home {

class UIButtonInfo;
class UICommonBg;
class UIButtonClose;
class UIMainHomeFrame;
class UIButtonPlay;
class UIButtonSet;
class UIButtonAD;

class UIButtonInfo : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://gst2k734hnbr2wki";
  // A new "ButtonInfo" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonInfo> CreateInstance();

  plat::ui::GImage* imgframe = nullptr;
  plat::ui::GTextField* txtName = nullptr;
  // The button's caption; "" for none.
  void SetTitle(const std::string& buttonName);

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UICommonBg : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://gst2k734hnbr4";
  // A new "CommonBg" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UICommonBg> CreateInstance();

  plat::ui::GLoader* commonBg = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonClose : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://gst2k734hnbr6";
  // A new "ButtonClose" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonClose> CreateInstance();

  plat::ui::GImage* btnClose = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIMainHomeFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://gst2k734ixf32wjt";
  // A new "MainHomeFrame" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIMainHomeFrame> CreateInstance();

  UICommonBg* commBg = nullptr;
  UIButtonPlay* btnPlayGame = nullptr;
  UIButtonAD* btnAD = nullptr;
  UIButtonSet* btnSet = nullptr;
  plat::ui::Transition* trnEnter = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonPlay : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://gst2k734ixf32wjy";
  // A new "ButtonPlay" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonPlay> CreateInstance();

  plat::ui::GImage* btnPlayGame = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonSet : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://gst2k734r9mw2wke";
  // A new "ButtonSet" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonSet> CreateInstance();

  plat::ui::GImage* btnSet = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonAD : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://gst2k734r9mw2wkf";
  // A new "ButtonAD" of package "Home"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonAD> CreateInstance();

  plat::ui::GImage* btnAD = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class HomeBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Home
