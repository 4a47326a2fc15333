/*
 * Holds an ordered list of children and passes drawing, hit testing, stage changes, controller
 * pages and disposal down to them. The order is the stacking order: drawing runs from first to
 * last, hit testing from last to first, so the topmost child is asked first. Adding and removing
 * keep three things in step: the list, the child's parent pointer and its stage state. Controllers
 * and transitions are owned here and found by name, the first match winning.
 */
#include "platform/ui/gcomponent.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/log.h"

#include "platform/ui/controller.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/transition.h"

namespace plat::ui {

GComponent::GComponent() = default;

GComponent::~GComponent() {
  // A child may outlive this component through another shared pointer, so its pointer back here is
  // cleared.
  for (auto& c : children_) c->SetParent(nullptr);
}

GObject& GComponent::AddChild(GObjectPtr child) { return AddChildAt(std::move(child), numChildren()); }

GObject& GComponent::AddChildAt(GObjectPtr child, int index) {
  GObject& ref = *child;
  if (child->parent() == this) {
    SetChildIndex(ref, index);
    return ref;
  }
  // Leaves the old parent first, so the child is never in two lists; the pointer passed by value
  // keeps it alive meanwhile. The stage is announced only after the child is in the list and knows
  // its parent.
  child->RemoveFromParent();
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->SetParent(this);
  if (onStage()) child->SetOnStage(true);
  return ref;
}

GObjectPtr GComponent::RemoveChild(GObject& child, bool dispose) {
  int i = GetChildIndex(child);
  return i < 0 ? nullptr : RemoveChildAt(i, dispose);
}

GObjectPtr GComponent::RemoveChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // Holds the child past the erase, which may drop the list's last reference to it.
  GObjectPtr child = children_[static_cast<size_t>(index)];
  children_.erase(children_.begin() + index);
  child->SetParent(nullptr);
  child->SetOnStage(false);
  if (dispose) child->Dispose();
  return child;
}

void GComponent::RemoveChildren(bool dispose) {
  while (!children_.empty()) RemoveChildAt(numChildren() - 1, dispose);
}

GObject* GComponent::GetChild(const std::string& n) const {
  for (const auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

namespace {
std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is reported.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace

void GComponent::ReportWrongKind(const GObject& child, const std::type_info& wanted) const {
  Log::Error("@GComponent " + name + ": child " + child.name + " is a " + TypeName(typeid(child)) + ", not a " + TypeName(wanted));
}

GObject* GComponent::GetChildAt(int index) const { return GetChildPtrAt(index).get(); }

GObjectPtr GComponent::GetChildPtrAt(int index) const {
  return index >= 0 && index < numChildren() ? children_[static_cast<size_t>(index)] : nullptr;
}

int GComponent::GetChildIndex(const GObject& child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return static_cast<int>(i);
  return -1;
}

void GComponent::SetChildIndex(GObject& child, int index) {
  int from = GetChildIndex(child);
  if (from < 0) return;
  GObjectPtr keep = children_[static_cast<size_t>(from)];
  children_.erase(children_.begin() + from);
  // The index counts positions after the child was taken out: moving A to 2 in A, B, C gives B, C,
  // A. A larger index is clamped to the end.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(keep));
}

void GComponent::AddController(std::unique_ptr<Controller> controller) {
  controller->SetOwner(this);
  controllers_.push_back(std::move(controller));
}

Controller* GComponent::GetController(const std::string& n) const {
  for (const auto& c : controllers_)
    if (c->name == n) return c.get();
  return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
  return index >= 0 && index < numControllers() ? controllers_[static_cast<size_t>(index)].get() : nullptr;
}

void GComponent::ApplyController(const Controller& controller) {
  for (auto& c : children_) c->ApplyGears(controller);
}

void GComponent::AddTransition(std::unique_ptr<Transition> transition) { transitions_.push_back(std::move(transition)); }

Transition* GComponent::GetTransition(const std::string& n) const {
  for (const auto& t : transitions_)
    if (t->name == n) return t.get();
  return nullptr;
}

GObject* GComponent::HitTest(Vec2 local) {
  if (!visible() || !touchable() || isDisposed()) return nullptr;
  bool inside = Rect{0, 0, width(), height()}.Contains(local);
  if (clipChildren && !inside) return nullptr;
  // Children are placed relative to the child offset, as in DrawChildren, so it comes off before
  // each child's inverse transform takes the point into that child's own space.
  Vec2 inner = local - childOffset();
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    GObject& c = **it;
    if (!c.visible() || !c.touchable()) continue;
    if (GObject* hit = c.HitTest(c.LocalTransform().Inverse().Apply(inner))) return hit;
  }
  // With no child hit, only an opaque component catches the touch itself; any other lets it
  // through to what lies behind.
  return opaque && inside ? this : nullptr;
}

void GComponent::Dispose() {
  if (isDisposed()) return;
  // Disposing the children or stopping transitions may release the last outside reference to this
  // component, so it holds itself until the end. The loop below runs over a copy, since a child's
  // disposal may change children_.
  auto keep = weak_from_this().lock();
  for (auto& t : transitions_) t->Stop(false, false);
  auto kids = children_;
  for (auto& c : kids) c->Dispose();
  children_.clear();
  GObject::Dispose();
}

void GComponent::DrawChildren(const DrawContext& ctx) {
  if (children_.empty()) return;
  DrawContext inner = ctx;
  Vec2 off = childOffset();
  inner.toWindow = ctx.toWindow * Affine::Translate(off.x, off.y);
  // The clip is worked out without a renderer too, so a walk that only lists quads lists the
  // same ones a drawing does.
  if (clipChildren) {
    // The clip is the window-aligned box around the rectangle (exact while not rotated).
    Vec2 a = ctx.toWindow.Apply({0, 0}), b = ctx.toWindow.Apply({width(), height()});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Nested clips intersect: an inherited clip spanning x 0 to 100 and an own one from 80 to 180
    // leave x 80, width 20. Rectangles that do not meet get size 0 instead of a negative one.
    if (ctx.clipped) {
      float x0 = std::max(r.x, ctx.clip.x), y0 = std::max(r.y, ctx.clip.y);
      float x1 = std::min(r.x + r.w, ctx.clip.x + ctx.clip.w), y1 = std::min(r.y + r.h, ctx.clip.y + ctx.clip.h);
      r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    inner.clipped = true;
    inner.clip = r;
    SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
                static_cast<int>(std::ceil(r.h))};
    if (ctx.renderer) SDL_RenderSetClipRect(ctx.renderer, &sr);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Render(inner);  // drawing never edits the tree
  // SDL has one current clip rectangle, not a stack, so the inherited one is put back, or clipping
  // is turned off, before siblings are drawn.
  if (clipChildren && ctx.renderer) {
    if (ctx.clipped) {
      SDL_Rect sr{static_cast<int>(std::floor(ctx.clip.x)), static_cast<int>(std::floor(ctx.clip.y)),
                  static_cast<int>(std::ceil(ctx.clip.w)), static_cast<int>(std::ceil(ctx.clip.h))};
      SDL_RenderSetClipRect(ctx.renderer, &sr);
    } else {
      SDL_RenderSetClipRect(ctx.renderer, nullptr);
    }
  }
}

void GComponent::OnStageChanged(bool on) {
  // A copy, because a child's reaction to the stage may add or remove siblings.
  auto kids = children_;
  for (auto& c : kids) c->SetOnStage(on);
  for (auto& t : transitions_) {
    // Only autoplay transitions follow the stage; the others are left as they are.
    if (!t->autoPlay) continue;
    if (on) t->Play({}, t->autoPlayTimes, t->autoPlayDelay);
    else t->Stop(false, false);
  }
}

}  // namespace plat::ui
