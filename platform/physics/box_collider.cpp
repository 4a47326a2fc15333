/*
 * Turns a local size into a Box2D box placed as Collider::Attach worked out; a new size takes
 * effect by rebuilding the fixture.
 */
#include "platform/physics/box_collider.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/physics_units.h"
#include "platform/scene/game_object.h"

namespace plat {

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

b2Fixture* BoxCollider::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& at) const {
  // SetAsBox wants half extents: width -2 at scale 3 gives 3 units, times kPhysicsScale.
  float hx = 0.5f * std::abs(size_.x) * at.scale.x * kPhysicsScale;
  float hy = 0.5f * std::abs(size_.y) * at.scale.y * kPhysicsScale;
  // Box2D welds corners closer than its slop together; a thinner box is no polygon at all.
  if (!(hx > b2_linearSlop && hy > b2_linearSlop)) {
    Log::Warning("BoxCollider on " + gameObject().name() + ": size " + std::to_string(2 * hx / kPhysicsScale) + " x " +
                 std::to_string(2 * hy / kPhysicsScale) + " after scaling is too thin; it takes no part in physics");
    return nullptr;
  }
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, ToB2(at.center), at.angle);
  // Box2D clones the shape, so a local one will do.
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace plat
