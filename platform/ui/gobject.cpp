#include "platform/ui/gobject.h"

#include <algorithm>

#include "platform/ui/controller.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/gcomponent.h"
#include "platform/ui/groot.h"
#include "platform/ui/ui_package.h"

namespace plat::ui {

GObject::GObject() = default;

GObject::~GObject() {
  for (Relation& r : relations_) std::erase(r.target->dependents_, this);
  for (GObject* d : dependents_) std::erase_if(d->relations_, [&](const Relation& r) { return r.target == this; });
}

void GObject::SetPackageItem(const PackageItem* item) { resourceURL_ = item ? item->url() : ""; }
// Looked up by URL on each call, so the object holds no pointer to a package item that could go
// away.
const PackageItem* GObject::packageItem() const { return resourceURL_.empty() ? nullptr : UIPackage::GetItemByURL(resourceURL_); }

void GObject::SetPosition(float x, float y) {
  x_ = x;
  y_ = y;
}

void GObject::SetSize(float w, float h) {
  w = std::max(w, 0.0f);
  h = std::max(h, 0.0f);
  // An unchanged size ends here, so no hook, follower or listener runs for it.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  OnSizeChanged();
  FollowRelations(*this);  // centring follows the object's own size too
  NotifyDependents();
  EventContext ctx;
  ctx.sender = ctx.initiator = this;
  onSizeChanged(ctx);
}

void GObject::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void GObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(*this);
}

void GObject::Dispose() {
  if (disposed_) return;
  auto keep = weak_from_this().lock();  // leaving the parent may drop the last owner
  // Set before leaving the parent, so a Dispose call that comes back during the removal returns at
  // once.
  disposed_ = true;
  RemoveFromParent();
  for (Relation& r : relations_) std::erase(r.target->dependents_, this);
  relations_.clear();
  for (GObject* d : dependents_) std::erase_if(d->relations_, [&](const Relation& r) { return r.target == this; });
  dependents_.clear();
  for (EventListener* l : {&onClick, &onTouchBegin, &onTouchMove, &onTouchEnd, &onAddedToStage, &onRemovedFromStage, &onSizeChanged})
    l->Clear();
}

void GObject::AddRelation(GObject& target, RelationType type) {
  Vec2 offset;
  switch (type) {
    case RelationType::Width: offset.x = width_ - target.width_; break;
    case RelationType::Height: offset.y = height_ - target.height_; break;
    case RelationType::Size: offset = {width_ - target.width_, height_ - target.height_}; break;
    case RelationType::CenterX: offset.x = x_ - (target.width_ - width_) * 0.5f; break;
    case RelationType::CenterY: offset.y = y_ - (target.height_ - height_) * 0.5f; break;
    case RelationType::Center:
      offset = {x_ - (target.width_ - width_) * 0.5f, y_ - (target.height_ - height_) * 0.5f};
      break;
    case RelationType::Right: offset.x = x_ - (target.width_ - width_); break;
    case RelationType::Bottom: offset.y = y_ - (target.height_ - height_); break;
  }
  relations_.push_back({&target, type, offset});
  if (std::find(target.dependents_.begin(), target.dependents_.end(), this) == target.dependents_.end())
    target.dependents_.push_back(this);
}

void GObject::RemoveRelations(GObject& target) {
  std::erase_if(relations_, [&](const Relation& r) { return r.target == &target; });
  std::erase(target.dependents_, this);
}

void GObject::Center(bool followResizes) {
  GObject* target = parent_;
  if (!target) target = GRoot::Find();
  if (!target) return;
  SetPosition((target->width_ - width_) * 0.5f, (target->height_ - height_) * 0.5f);
  if (followResizes) {
    // Repeated calls would otherwise pile up centring relations. This also drops any size
    // relations to the same target.
    RemoveRelations(*target);
    AddRelation(*target, RelationType::Center);
  }
}

void GObject::MakeFullScreen() {
  if (GRoot* root = GRoot::Find()) SetSize(root->width(), root->height());
  SetPosition(0, 0);
}

// Applies the relations that this object has to `changed` (or, for its own resize, the
// centring ones to whatever they follow).
void GObject::FollowRelations(GObject& changed) {
  bool self = &changed == this;
  for (const Relation& r : relations_) {
    if (!self && r.target != &changed) continue;
    const GObject& t = *r.target;
    switch (r.type) {
      case RelationType::Width:
        if (!self) SetSize(t.width_ + r.offset.x, height_);
        break;
      case RelationType::Height:
        if (!self) SetSize(width_, t.height_ + r.offset.y);
        break;
      case RelationType::Size:
        if (!self) SetSize(t.width_ + r.offset.x, t.height_ + r.offset.y);
        break;
      case RelationType::CenterX: x_ = (t.width_ - width_) * 0.5f + r.offset.x; break;
      case RelationType::CenterY: y_ = (t.height_ - height_) * 0.5f + r.offset.y; break;
      case RelationType::Center:
        x_ = (t.width_ - width_) * 0.5f + r.offset.x;
        y_ = (t.height_ - height_) * 0.5f + r.offset.y;
        break;
      case RelationType::Right: x_ = t.width_ - width_ + r.offset.x; break;
      case RelationType::Bottom: y_ = t.height_ - height_ + r.offset.y; break;
    }
  }
}

void GObject::NotifyDependents() {
  auto deps = dependents_;  // following may add or remove relations
  // A follower may drop its relation or be destroyed during the loop, so each copied pointer is
  // looked up in the live list before it is used.
  for (GObject* d : deps)
    if (std::find(dependents_.begin(), dependents_.end(), d) != dependents_.end()) d->FollowRelations(*this);
}

void GObject::ApplyGears(const Controller& controller) {
  int page = controller.selectedIndex();
  // Gears apply in list order, so the last one for a property wins. Size goes through SetSize and
  // therefore moves followers too.
  for (const Gear& g : gears) {
    if (g.controller != controller.name) continue;
    if (g.type == GearType::Display) {
      visible_ = g.visiblePages.count(page) != 0;
      continue;
    }
    auto it = g.values.find(page);
    Vec2 v = it == g.values.end() ? g.defaultValue : it->second;
    switch (g.type) {
      case GearType::XY: SetPosition(v.x, v.y); break;
      case GearType::Size: SetSize(v.x, v.y); break;
      case GearType::Alpha: SetAlpha(v.x); break;
      case GearType::Scale: SetScale(v.x, v.y); break;
      case GearType::Display: break;
    }
  }
}

const char* GearTypeName(GearType type) {
  switch (type) {
    case GearType::Display: return "display";
    case GearType::XY: return "xy";
    case GearType::Size: return "size";
    case GearType::Alpha: return "alpha";
    case GearType::Scale: return "scale";
  }
  return "?";
}

// Factors act from right to left: the pivot moves to the origin, then come scale, rotation and the
// move into place. With x = 10, width 100, pivot 0.5 and scale 2, the pivot stays at 60 and the
// left edge lands at -40.
Affine GObject::LocalTransform() const {
  Vec2 p{pivot_.x * width_, pivot_.y * height_};
  Affine m = Affine::Translate(x_ + p.x, y_ + p.y);
  if (rotation_ != 0) m = m * Affine::Rotate(rotation_);
  if (scale_.x != 1 || scale_.y != 1) m = m * Affine::Scale(scale_.x, scale_.y);
  return m * Affine::Translate(-p.x, -p.y);
}

// Climbs until an object has no parent, whose own transform is left out. Each parent's childOffset
// is applied after the child's transform, so scrolled rows convert correctly.
Affine GObject::StageTransform() const {
  Affine m;
  for (const GObject* o = this; o && o->parent_; o = o->parent_) {
    Vec2 off = o->parent_->childOffset();
    m = Affine::Translate(off.x, off.y) * o->LocalTransform() * m;
  }
  return m;
}

Vec2 GObject::GlobalToLocal(Vec2 stage) const { return StageTransform().Inverse().Apply(stage); }
Vec2 GObject::LocalToGlobal(Vec2 local) const { return StageTransform().Apply(local); }

// Opacity plays no part here: an object with alpha 0 is not drawn but can still be hit.
GObject* GObject::HitTest(Vec2 local) {
  if (!visible_ || !touchable_ || disposed_) return nullptr;
  return Rect{0, 0, width_, height_}.Contains(local) ? this : nullptr;
}

// An object does not count as its own ancestor, and null gives false.
bool GObject::IsAncestorOf(const GObject* other) const {
  for (const GObject* o = other ? other->parent_ : nullptr; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

void GObject::Render(const DrawContext& parent) {
  if (!visible_ || alpha_ <= 0 || disposed_) return;
  // Working on a copy keeps this object's transform and alpha from its siblings. Alphas multiply
  // down the tree: 0.5 inside 0.5 draws at 0.25.
  DrawContext ctx = parent;
  ctx.toWindow = parent.toWindow * LocalTransform();
  ctx.alpha *= alpha_;
  if (ctx.stats) ++ctx.stats->objects;
  Draw(ctx);
  DrawChildren(ctx);
}

void GObject::SetOnStage(bool on) {
  if (onStage_ == on) return;
  // Stored before the hook and the listeners run, so both read the new state.
  onStage_ = on;
  OnStageChanged(on);
  EventContext ctx;
  ctx.sender = ctx.initiator = this;
  (on ? onAddedToStage : onRemovedFromStage)(ctx);
}

}  // namespace plat::ui
