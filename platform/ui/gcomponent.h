#pragma once
// GComponent: an object with children (drawn in order, the last on top), controllers and
// transitions. Components made from a package build their children from the package
// description and then call OnConstruct, where subclasses (extension classes registered for
// the component's URL) find their children, controllers and transitions by name.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/gobject.h"

namespace plat::ui {

class Controller;
class Transition;
class ScrollPane;

class GComponent : public GObject {
 public:
  GComponent();
  ~GComponent() override;

  // Children, by index (0 at the bottom) and by name (the first with that name).
  GObject& AddChild(GObjectPtr child);
  GObject& AddChildAt(GObjectPtr child, int index);
  // Returns the removed child (null if it is not a child); dispose drops it for good.
  GObjectPtr RemoveChild(GObject& child, bool dispose = false);
  GObjectPtr RemoveChildAt(int index, bool dispose = false);
  void RemoveChildren(bool dispose = false);
  GObject* GetChild(const std::string& name) const;
  // A quiet test of kind: null when there is no such child or it is of another kind.
  template <class T>
  T* GetChild(const std::string& name) const { return dynamic_cast<T*>(GetChild(name)); }
  // For bindings of package components (OnConstruct): the child as T, null when missing. A
  // child of another kind is an error of the package, logged with both kinds, and reads null.
  template <class T>
  T* BindChild(const std::string& name) const {
    GObject* child = GetChild(name);
    if (!child) return nullptr;
    if (T* typed = dynamic_cast<T*>(child)) return typed;
    ReportWrongKind(*child, typeid(T));
    return nullptr;
  }
  GObject* GetChildAt(int index) const;
  GObjectPtr GetChildPtrAt(int index) const;
  int GetChildIndex(const GObject& child) const;
  void SetChildIndex(GObject& child, int index);
  int numChildren() const { return static_cast<int>(children_.size()); }

  void AddController(std::unique_ptr<Controller> controller);
  Controller* GetController(const std::string& name) const;
  Controller* GetControllerAt(int index) const;
  int numControllers() const { return static_cast<int>(controllers_.size()); }
  // Called by a controller when its page changes: every child's gears follow.
  void ApplyController(const Controller& controller);

  void AddTransition(std::unique_ptr<Transition> transition);
  Transition* GetTransition(const std::string& name) const;
  int numTransitions() const { return static_cast<int>(transitions_.size()); }

  // Empty areas of an opaque component take hits; a transparent one lets them through.
  bool opaque = true;
  // Children are clipped to the component's rectangle.
  bool clipChildren = false;

  GObject* HitTest(Vec2 local) override;
  void Dispose() override;

  // The hook after construction from the package: find children, controllers, transitions.
  virtual void OnConstruct() {}

  // The scrolling area that a drag starting inside this component moves, if any.
  virtual ScrollPane* scrollPane() { return nullptr; }

  // Offset of the children's coordinates (a scrolled list moves its rows by it).
  virtual Vec2 childOffset() const { return {}; }

 protected:
  void DrawChildren(const DrawContext& ctx) override;
  void OnStageChanged(bool on) override;
  std::vector<GObjectPtr> children_;

 private:
  void ReportWrongKind(const GObject& child, const std::type_info& wanted) const;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
};

using GComponentPtr = std::shared_ptr<GComponent>;

}  // namespace plat::ui
