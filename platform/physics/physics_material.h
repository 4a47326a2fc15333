#pragma once
// How a collider's surface answers a contact. Colliders share a material by pointer; a
// collider reads it when it builds its shape, so set the values before the collider is
// enabled, or hand the material to Collider::SetMaterial again after changing it.
//
// Two touching surfaces mix as Box2D does: friction is the geometric mean of both, bounciness
// the larger of both. A collider without a material uses PhysicsMaterial's defaults.
#include <memory>

namespace plat {

struct PhysicsMaterial {
  float bounciness = 0;   // 0: no rebound, 1: leaves as fast as it arrived
  float friction = 0.4f;  // Coulomb coefficient, no unit
};

using PhysicsMaterialPtr = std::shared_ptr<const PhysicsMaterial>;

}  // namespace plat
