#pragma once
// A circle shape. The radius is in the object's local units; the larger of the x and y scale
// stretches it, since a circle stays round.
#include "platform/physics/collider.h"

namespace plat {

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& at) const override;

 private:
  float radius_;
};

}  // namespace plat
