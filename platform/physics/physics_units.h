#pragma once
// Conversions between game units and the units the physics world runs in. Narrow header:
// only the physics sources include it, because it pulls in Box2D.
//
// Box2D is tuned for moving bodies of 0.1 to 10 m, and its tolerances are fixed when it is
// compiled (0.005 m of allowed overlap, at most 2 m of travel per step). Our ball is 0.05 game
// units across, so every length goes into Box2D multiplied by kPhysicsScale: positions, sizes,
// velocities and forces (force = mass x acceleration, and acceleration is a length per second
// squared). Mass is not scaled; time is not scaled; angles are not scaled.
#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace plat {

inline constexpr float kPhysicsScale = 10.0f;  // Box2D metres per game unit

inline b2Vec2 ToB2(Vec2 v) { return {v.x * kPhysicsScale, v.y * kPhysicsScale}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x / kPhysicsScale, v.y / kPhysicsScale}; }

}  // namespace plat
