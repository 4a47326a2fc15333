#pragma once
// Game-wide physics settings, read and written on the current engine's physics world.
//
// The world itself is PhysicsWorld (platform/physics/physics_world.h); bodies are Rigidbody
// components, shapes CircleCollider and BoxCollider; contacts arrive as the components'
// OnCollisionEnter and OnTriggerEnter hooks.
namespace plat::Physics {

// Approach speed, in game units per second, below which contacts do not bounce.
float bounceThreshold();
void SetBounceThreshold(float unitsPerSecond);

}  // namespace plat::Physics
