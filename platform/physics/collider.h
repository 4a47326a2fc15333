#pragma once
// A collider gives its object a shape in the physics world: solid (bodies bounce off it and
// both sides hear OnCollisionEnter) or a trigger (nothing bounces; both sides hear
// OnTriggerEnter). Sizes are in the object's local units and follow its lossy scale.
//
// A collider joins the nearest Rigidbody on its object or above it. Without one it becomes a
// static body of its own that stays where its transform is: moving such an object teleports
// the shape before the next physics step. A collider on a child of a rigidbody's object keeps
// the place it had relative to the body when it joined (re-enable it to place it again).
//
// Triggers are found by overlap at the end of each step (Box2D sweeps only solid shapes), so a
// trigger thinner than the distance a body covers in one step (0.02 s) can be passed through.
#include "platform/core/math.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/transform_watch.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace plat {

class GameObject;
class Rigidbody;
class PhysicsWorld;

// What a component hears when a solid collider of its object begins touching another solid
// collider. The pointers are valid during the call only.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other object's collider
  Collider* ownCollider = nullptr;   // this object's collider in the contact
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
  int contactCount = 0;              // 1 or 2 points where the shapes meet
  Vec2 contacts[2];                  // world position of each point, game units
  Vec2 point;                        // contacts[0]
  Vec2 normal;                       // unit; points from the other collider towards this one
  // This body's velocity minus the other's, in game units per second, as they met (before
  // the contact was resolved).
  Vec2 relativeVelocity;
};

class Collider : public Component, private TransformListener {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Centre of the shape in the object's local units (scaled with the object).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Shared with other colliders; null uses PhysicsMaterial's defaults.
  const PhysicsMaterialPtr& material() const { return material_; }
  void SetMaterial(PhysicsMaterialPtr material);

  // The body this collider belongs to; null while it is a static collider of its own.
  Rigidbody* attachedRigidbody() const { return rigidbody_; }
  // The Box2D fixture while the collider takes part in the world (null when disabled).
  b2Fixture* fixture() const { return fixture_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Where the shape goes, in the frame of the body that carries it.
  struct Placement {
    Vec2 center;      // game units
    float angle = 0;  // radians, relative to the body
    Vec2 scale;       // absolute lossy scale of the collider's object
  };
  // Adds this collider's shape to body with the material and flags of def.
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& at) const = 0;
  // Builds the shape again after a size or other setting changed (no-op while not in the world).
  void Rebuild();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  void Attach();
  void Detach();
  // Own static body: teleports it to the transform, and builds the shape again when the scale
  // changed too.
  void FollowTransform();
  bool ScaleChanged() const;
  // An own static body queues itself for the next step's sync.
  void OnTransformChanged(Transform& transform) override;

  PhysicsWorld* world_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;  // the body owner when joined to a rigidbody
  b2Body* ownBody_ = nullptr;       // the static body of a collider without a rigidbody
  b2Fixture* fixture_ = nullptr;
  Vec2 builtScale_;                 // lossy scale the shape was built with
  TransformWatch watch_;            // own static body: the transform as last followed
  bool syncQueued_ = false;         // waits in the world's list of moved shapes

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterialPtr material_;
};

}  // namespace plat
