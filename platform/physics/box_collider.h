#pragma once
// A rectangle shape: size is its full width and height in the object's local units, scaled by
// the object's x and y scale and turned with the object.
#include "platform/physics/collider.h"

namespace plat {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& at) const override;

 private:
  Vec2 size_;
};

}  // namespace plat
