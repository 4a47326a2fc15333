#pragma once
// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// The "Lost" package (file "UI/Lost"): its bound components and binder.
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

namespace tangent::UI::Lost {

class UILostFrame;
class UIButtonPlayAgain;
class UIButtonNo;
class UIButtonVideoAD;
class UIButtonSkip;

class UILostFrame : public plat::ui::GComponent {
 public:
  static constexpr const char* URL = "ui://tqmaxeyzgcvq3";
  // A new "LostFrame" of package "Lost"; null when the package or the component is missing.
  static std::shared_ptr<UILostFrame> CreateInstance();

  plat::ui::GComponent* commonBg = nullptr;
  plat::ui::GTextField* lblLost = nullptr;
  UIButtonPlayAgain* btnPlayAgain = nullptr;
  plat::ui::GButton* btnSet = nullptr;
  UIButtonVideoAD* btnVideo = nullptr;
  UIButtonNo* btnNo = nullptr;
  UIButtonSkip* btnSkip = nullptr;
  UIButtonVideoAD* btnVideoRight = nullptr;
  plat::ui::Transition* trnEnter = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonPlayAgain : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://tqmaxeyzgcvq4";
  // A new "ButtonPlayAgain" of package "Lost"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonPlayAgain> CreateInstance();

  plat::ui::GImage* btnPlayAgain = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonNo : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://tqmaxeyzha067";
  // A new "ButtonNo" of package "Lost"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonNo> CreateInstance();

  plat::ui::GTextField* txtNo = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonVideoAD : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://tqmaxeyzha06m";
  // A new "ButtonVideoAD" of package "Lost"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonVideoAD> CreateInstance();

  plat::ui::GTextField* txtLife = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class UIButtonSkip : public plat::ui::GButton {
 public:
  static constexpr const char* URL = "ui://tqmaxeyzt2zmo";
  // A new "ButtonSkip" of package "Lost"; null when the package or the component is missing.
  static std::shared_ptr<UIButtonSkip> CreateInstance();

  plat::ui::GTextField* txtSkip = nullptr;

  void OnConstruct() override;
  // The named children, controllers and transitions the component lacks (or holds as
  // another kind), for a package's checks; empty when everything is bound.
  std::vector<std::string> UnboundNames() const;
};

class LostBinder {
 public:
  // Makes the kit build each class above wherever its component appears.
  static void BindAll();
};

}  // namespace tangent::UI::Lost
