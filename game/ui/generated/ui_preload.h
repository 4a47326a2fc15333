#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Preload" package (file "UI/Preload"): its bound components and binder.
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

namespace tangent::UI::Preload {

class UIFullBannerRootFrame;
class UIBannerPlaceHolder;
class UIBtnRectBg;
class UIBtnCubeBg;
class UIBtnCircleBg;
class UIImageSlideCom;
class UIBtnPopBg;
class UIPreloadFrame;
class UIColorfulBgCom;
class UIPureStyleBgCom;
class UIThemeSltItem;
class UIThemePickerCom;

class UIFullBannerRootFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmw9a0l2whx";
  // A new "FullBannerRootFrame" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIFullBannerRootFrame> CreateInstance();

  UIBannerPlaceHolder* comBannerHolder = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIBannerPlaceHolder : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmw9a0l2why";
  // A new "BannerPlaceHolder" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIBannerPlaceHolder> CreateInstance();

  plat::ui::GImage* gpHolder = nullptr;
  plat::ui::Controller* ctrlState = nullptr;
  plat::ui::Transition* tlShowUp = nullptr;
  bool isShowUp = false;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIBtnRectBg : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmw9euj2wic";
  // A new "BtnRectBg" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIBtnRectBg> CreateInstance();

  plat::ui::GImage* imgBg = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIBtnCubeBg : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwhbnhk";
  // A new "BtnCubeBg" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIBtnCubeBg> CreateInstance();

  plat::ui::GImage* imgShadow = nullptr;
  plat::ui::GImage* imgBg = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIBtnCircleBg : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwhbnhm";
  // A new "BtnCircleBg" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIBtnCircleBg> CreateInstance();

  plat::ui::GImage* imgShadow = nullptr;
  plat::ui::GImage* imgBg = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIImageSlideCom : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwhzuq4";
  // A new "ImageSlideCom" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIImageSlideCom> CreateInstance();

  plat::ui::GLoader* imgSlide = nullptr;
  plat::ui::Transition* tlFadeOut = nullptr;
  plat::ui::Transition* tlFadeIn = nullptr;
  bool useBlur = true;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIBtnPopBg : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwj0hr2wis";
  // A new "BtnPopBg" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIBtnPopBg> CreateInstance();

  plat::ui::GImage* imgBg = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIPreloadFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwj8vo2wj9";
  // A new "PreloadFrame" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIPreloadFrame> CreateInstance();

  plat::ui::Controller* ctrlState = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIColorfulBgCom : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwkrhc2wiu";
  // A new "ColorfulBgCom" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIColorfulBgCom> CreateInstance();

  plat::ui::GGraph* imgBg = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIPureStyleBgCom : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwq2lq2wfb";
  // A new "PureStyleBgCom" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIPureStyleBgCom> CreateInstance();

  plat::ui::GImage* imgBg = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;
  plat::ui::Controller* ctrlItem = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIThemeSltItem : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwt4fs2wht";
  // A new "ThemeSltItem" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIThemeSltItem> CreateInstance();

  plat::ui::Controller* ctrlSelected = nullptr;
  plat::ui::Controller* ctrlTheme = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIThemePickerCom : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://q1gudxmwt4fs2whv";
  // A new "ThemePickerCom" of package "Preload"; null when the package or the component is missing.
  static std::shared_ptr<UIThemePickerCom> CreateInstance();

  plat::ui::GButton* btnLast = nullptr;
  plat::ui::GButton* btnNext = nullptr;
  plat::ui::GList* lstThemes = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class PreloadBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Preload
