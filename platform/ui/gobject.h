#pragma once
// GObject: the base of everything on the UI tree. It has a name, a rectangle in its parent's
// coordinates (position is the top-left corner; pivot, scale and rotation turn about the
// pivot point), opacity and visibility that its children inherit, a touchable switch, size
// relations to its parent or the root, gears, and the pointer and stage events.
//
// Objects are held by shared pointers: a component owns its children, the game may hold
// windows and widgets too. The parent link is a plain pointer, cleared when the parent goes.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/affine.h"
#include "platform/ui/event_context.h"
#include "platform/ui/gear.h"

namespace plat::ui {

class GComponent;
class GRoot;
class Controller;
struct DrawContext;
struct PackageItem;

class GObject;
using GObjectPtr = std::shared_ptr<GObject>;

// What a relation follows: the target's width, height, or both; or centring in it.
// Width, Height, Size: keep the difference in size to the target. CenterX, CenterY, Center:
// keep the offset from the target's middle. Right, Bottom: keep the distance from the target's
// right or bottom edge (an object in a corner stays in its corner as the target grows).
enum class RelationType { Width, Height, Size, CenterX, CenterY, Center, Right, Bottom };

class GObject : public std::enable_shared_from_this<GObject> {
 public:
  GObject();
  virtual ~GObject();
  GObject(const GObject&) = delete;
  GObject& operator=(const GObject&) = delete;

  std::string name;
  std::string id;  // element id in its package (string tables key texts by it)
  std::any data;   // free for the game

  float x() const { return x_; }
  float y() const { return y_; }
  Vec2 position() const { return {x_, y_}; }
  void SetPosition(float x, float y);
  void SetX(float x) { SetPosition(x, y_); }
  void SetY(float y) { SetPosition(x_, y); }
  float width() const { return width_; }
  float height() const { return height_; }
  Vec2 size() const { return {width_, height_}; }
  void SetSize(float w, float h);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(float px, float py) { pivot_ = {px, py}; }
  Vec2 scale() const { return scale_; }
  void SetScale(float sx, float sy) { scale_ = {sx, sy}; }
  float rotation() const { return rotation_; }  // degrees, clockwise on screen
  void SetRotation(float degrees) { rotation_ = degrees; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool touchable() const { return touchable_; }
  void SetTouchable(bool t) { touchable_ = t; }

  GComponent* parent() const { return parent_; }
  // True while the object hangs (through its ancestors) under the root.
  bool onStage() const { return onStage_; }
  void RemoveFromParent();
  // Leaves the parent, drops listeners and relations; the object draws and hits nothing after.
  virtual void Dispose();
  bool isDisposed() const { return disposed_; }
  // The package item the object was built from ("ui://" URL, "" for objects made in code), and
  // that item while its package is loaded (null once the package is removed; the object itself
  // keeps working).
  const std::string& resourceURL() const { return resourceURL_; }
  const PackageItem* packageItem() const;

  // Size relations. The target is the parent or the root (whose coordinates match while this
  // object is one of its children). Width/Height keep the difference in size they had when the
  // relation was added; centring keeps the object centred, plus the offset it had.
  void AddRelation(GObject& target, RelationType type);
  void RemoveRelations(GObject& target);
  // Centres in the parent (or the root), optionally staying centred when it resizes.
  void Center(bool followResizes = false);
  void MakeFullScreen();  // the root's size, at (0, 0)

  // Gears: properties per controller page.
  std::vector<Gear> gears;
  void ApplyGears(const Controller& controller);

  // Geometry.
  Affine LocalTransform() const;  // local -> parent
  Affine StageTransform() const;  // local -> the root's coordinates
  Vec2 GlobalToLocal(Vec2 stage) const;
  Vec2 LocalToGlobal(Vec2 local) const;
  // The deepest touchable object under a point in this object's local coordinates, or null.
  virtual GObject* HitTest(Vec2 local);
  bool IsAncestorOf(const GObject* other) const;

  // Draws this object and, for components, its children.
  void Render(const DrawContext& parent);

  // Events. Pointer events bubble from the touched object up to the root until a listener
  // stops them; move and end go to the objects that saw the begin.
  EventListener onClick, onTouchBegin, onTouchMove, onTouchEnd;
  EventListener onAddedToStage, onRemovedFromStage, onSizeChanged;

  // Kit-internal reactions that run before the listeners (buttons, lists).
  virtual void HandleTouchBegin(EventContext&) {}
  virtual void HandleTouchEnd(EventContext&) {}
  virtual void HandleClick(EventContext&) {}

  // Called by the parent when the stage state changes.
  void SetOnStage(bool on);
  void SetParent(GComponent* parent) { parent_ = parent; }
  void SetPackageItem(const PackageItem* item);

 protected:
  virtual void Draw(const DrawContext&) {}  // own content, in local coordinates
  virtual void DrawChildren(const DrawContext&) {}
  virtual void OnSizeChanged() {}
  virtual void OnStageChanged(bool /*on*/) {}

 private:
  struct Relation {
    GObject* target;  // unregisters itself from us when it goes
    RelationType type;
    Vec2 offset;
  };
  void FollowRelations(GObject& target);
  void NotifyDependents();

  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  Vec2 pivot_, scale_{1, 1};
  float rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true, onStage_ = false, disposed_ = false;
  GComponent* parent_ = nullptr;
  std::string resourceURL_;
  std::vector<Relation> relations_;
  std::vector<GObject*> dependents_;  // objects with a relation to this one
};

}  // namespace plat::ui
