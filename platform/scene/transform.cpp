/*
 * Turns poses stored relative to a parent into world poses and back, and keeps the parent and
 * child links consistent. World values are not cached: each query walks parent_ up to the root, so
 * a pose setter only stores local fields and calls Changed(). Every transform also carries
 * listening_, which linking, unlinking and the listener calls adjust along the whole ancestor
 * chain; Changed() and TellListeners() rely on it to skip subtrees nobody watches.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace plat {
namespace {

// Counter-clockwise: (1, 0) turned by 90 degrees gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad;
  // Most transforms are not turned: cos(±0) is 1 and sin(±0) is that same zero, so skipping the
  // library calls gives the very same bits (the products below still run, signed zeros and all).
  if (r == 0) return {v.x * 1.0f - v.y * r, v.x * r + v.y * 1.0f};
  const float c = fmath::Cos(r), s = fmath::Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // a transform never becomes its own ancestor
  // The world pose must be read while the old parent chain is still linked; after
  // DetachFromParent() the same calls would return local values.
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The new ancestors gain the count of the whole moved subtree, mirroring the subtraction in
  // DetachFromParent().
  for (Transform* p = parent_; p; p = p->parent_) p->listening_ += listening_;
  // With worldPositionStays, listeners are called here with the local pose still unadjusted, then
  // again by SetRotation() and SetPosition().
  Changed();
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 is stored as 3. A parent scale of 0 cannot be
    // divided out, so the world scale itself becomes the local one.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
    SetRotation(rot);
    SetPosition(pos);
  }
  owner_->OnParentChanged(wasActive);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // Needs parent_ still set, since the walk starts there. This transform's own listening_ stays,
  // because its subtree is unchanged.
  for (Transform* p = parent_; p; p = p->parent_) p->listening_ -= listening_;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::AddListener(TransformListener& listener) {
  listeners_.push_back(&listener);
  for (Transform* t = this; t; t = t->parent_) ++t->listening_;
}

void Transform::RemoveListener(TransformListener& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
  // Leaving here keeps the counts right when the listener was not registered.
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  for (Transform* t = this; t; t = t->parent_) --t->listening_;
}

// Walks listeners_ and children_ directly, so a callback must not add or remove listeners or
// re-parent within this subtree: that would invalidate the iteration.
void Transform::TellListeners() {
  for (TransformListener* l : listeners_) l->OnTransformChanged(*this);
  for (Transform* child : children_)
    if (child->listening_ != 0) child->TellListeners();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index counts the siblings without this one: among three,
  // index 5 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path gives this transform. Among children of the same name the first one is followed,
// without trying the others if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name() == name) { next = c; break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  // Scale, then rotate, then translate: (1, 0) with scale 2, rotation 90 and position (5, 0) goes
  // to (2, 0), (0, 2), (5, 2).
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Rotate(p, localRotation_) + localPosition_.xy();
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  // Undoes TransformPoint() in reverse, outermost ancestor first. An axis with scale 0 has no
  // inverse and gives 0.
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_.xy(), -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::TransformDirection(Vec2 localDir) const { return Rotate(localDir, rotation()); }

Vec3 Transform::position() const {
  Vec2 xy = parent_ ? parent_->TransformPoint(localPosition_.xy()) : localPosition_.xy();
  float z = localPosition_.z;
  for (Transform* p = parent_; p; p = p->parent_) z = p->localPosition_.z + z * p->localScale_.z;
  return {xy, z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    Changed();
    return;
  }
  Vec2 xy = parent_->InverseTransformPoint(world.xy());
  float z = world.z;
  std::vector<const Transform*> chain;
  for (Transform* p = parent_; p; p = p->parent_) chain.push_back(p);
  // Ancestors are undone from the root down, the reverse of position(): world z 16 under a root at
  // z 10 with scale 2 becomes 3.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    float sz = (*it)->localScale_.z;
    z = sz != 0 ? (z - (*it)->localPosition_.z) / sz : 0;
  }
  localPosition_ = {xy, z};
  Changed();
}

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
  Changed();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

}  // namespace plat
