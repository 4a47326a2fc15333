#pragma once
// Position, rotation and scale of a game object relative to its parent. Rotation is about the
// screen axis (z), in degrees, counter-clockwise. z of the position is kept for drawing order
// and for what callers store there; it does not take part in rotation.
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace plat {

class GameObject;
class Transform;

// Hears that a transform's world pose may have changed: its own position, rotation or scale,
// or those of a transform above it, were set, or it was given another parent. A system that
// mirrors some transforms (physics) listens to those alone, so its work follows what moved.
// The call comes in the middle of the change: a listener only takes note.
class TransformListener {
 public:
  virtual void OnTransformChanged(Transform& transform) = 0;

 protected:
  ~TransformListener() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* root();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Changed(); }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Changed(); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; Changed(); }

  // A listener is told of every change to this transform and to those above it, until it is
  // removed; remove it before it or this transform goes.
  void AddListener(TransformListener& listener);
  void RemoveListener(TransformListener& listener);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 localDir) const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  // A transform with no listener at or below it (most of them) pays one test per change.
  void Changed() {
    if (listening_ != 0) TellListeners();
  }
  void TellListeners();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  std::vector<TransformListener*> listeners_;
  int listening_ = 0;  // listeners on this transform and on every transform below it
};

}  // namespace plat
