#pragma once
// A rigid body moved by the physics world. Dynamic bodies answer forces and contacts, kinematic
// ones move only by their velocity, static ones stay put. The colliders on the object (and on
// its children without a rigidbody of their own) are its shape.
//
// The body follows its object: it is created where the transform is when the component is
// first enabled, switched off with the object or the component and back on with them, and
// destroyed with the component. After every physics step a moving body writes its position and
// rotation to the transform. Moving the transform (or SetPosition / SetRotation here)
// teleports the body before the next step; the velocity is kept.
//
// Units are game units: velocity in units per second, force in mass x units per second
// squared, angles in degrees counter-clockwise. Box2D caps travel at 2 of its metres per step,
// which is 10 game units per second at our scale and 0.02 s steps.
//
// Mass is set here (default 1), whatever the collider sizes are; there is no drag unless one is
// set, and the world has no gravity: a pull is a force the game adds every step.
//
// Spin is capped at maxAngularVelocity (default 7 rad/s, about 401 degrees per second, the
// usual engine default). A force applied at a point far from a small body (the ball's pull at
// the world origin) turns it hard; uncapped, Box2D lets it spin up to a quarter turn per step,
// and that spin, through friction, would roll the ball along every board it lands on.
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/transform_watch.h"
#include "platform/scene/component.h"

class b2Body;

namespace plat {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
const char* BodyTypeName(BodyType type);

class Rigidbody : public Component, private TransformListener {
 public:
  explicit Rigidbody(BodyType type = BodyType::Dynamic) : type_(type) {}

  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);

  Vec2 velocity() const;                  // units per second
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;          // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // Degrees per second; 0 or less: no cap but Box2D's own (a quarter turn per step).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float degreesPerSecond) { maxAngularVelocity_ = degreesPerSecond; }

  float mass() const { return mass_; }
  void SetMass(float mass);               // > 0
  float drag() const { return drag_; }    // linear damping, per second
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Bullets are swept against moving bodies too, not only against static ones.
  bool isBullet() const { return bullet_; }
  void SetBullet(bool bullet);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // The body's pose in world units; the setters teleport the body and its transform at once.
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;                 // degrees
  void SetRotation(float degrees);

  // Continuous force through the centre of mass: acceleration = force / mass during the next
  // step only (added in FixedUpdate, that is the step that follows it).
  void AddForce(Vec2 force);
  // The same force applied at a world point, which also turns the body (within the spin cap).
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);

  bool IsSleeping() const;
  void WakeUp();

  // The Box2D body while the component has one (after it was first enabled).
  b2Body* body() const { return body_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void CreateBody();
  void DestroyBody();
  // Makes the body's mass the one set here, whatever the fixtures' areas are.
  void ApplyMass();
  // Teleports the body when game code moved the transform; rebuilds shapes whose scale changed.
  void SyncFromTransform();
  // Queues the body for the next step's sync.
  void OnTransformChanged(Transform& transform) override;
  void WriteToTransform();
  // Turns this step's torque into spin before the step, and keeps the spin within the cap
  // before and after it (Box2D has no cap of its own to set).
  void SpinUp(float dt);
  void CapSpin();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  TransformWatch watch_;   // the transform as last written or seen
  bool syncQueued_ = false;  // waits in the world's list of moved bodies
  bool writingBack_ = false; // setting the transform from the body: not a move to follow

  BodyType type_;
  Vec2 velocity_;          // kept while there is no body
  float angularVelocity_ = 0;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  float maxAngularVelocity_ = 7.0f * 57.29578f;
  float pendingTorque_ = 0;  // Box2D units, gathered by AddForceAtPosition until the step
  bool bullet_ = false;
  bool freezeRotation_ = false;
};

}  // namespace plat
