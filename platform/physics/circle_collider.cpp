/*
 * Turns a local radius into a Box2D circle; a new radius takes effect by rebuilding the fixture.
 */
#include "platform/physics/circle_collider.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/physics_units.h"
#include "platform/scene/game_object.h"

namespace plat {

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

b2Fixture* CircleCollider::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& at) const {
  // Radius 0.5 at scale 2 by 3 gives 1.5 units, times kPhysicsScale.
  float r = radius_ * std::max(at.scale.x, at.scale.y) * kPhysicsScale;
  // Refuses zero, negative and NaN radii; the null result tells Attach that there is no fixture.
  if (!(r > 0)) {
    Log::Warning("CircleCollider on " + gameObject().name() + ": radius " + std::to_string(r / kPhysicsScale) +
                 " after scaling; it takes no part in physics until it is more than 0");
    return nullptr;
  }
  b2CircleShape shape;
  shape.m_radius = r;
  shape.m_p = ToB2(at.center);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace plat
