#pragma once
// The physics world of an engine: one Box2D world with no gravity, stepped once per fixed step
// (0.02 s), after the components' FixedUpdate. It belongs to the scene's objects: bodies and
// shapes live exactly as long as the Rigidbody and Collider components that made them, so a
// scene load takes them away with its objects.
//
// One step, in order:
//   1. moving bodies whose transform was moved by game code are teleported; static shapes
//      follow their transforms the same way. Bodies and shapes hear of moves from their
//      transforms (and those above them), so this costs what moved, not what exists;
//   2. Box2D steps (8 velocity, 3 position iterations); begin-contacts are only recorded;
//   3. moving bodies write their pose to their transforms;
//   4. the recorded contacts are dispatched: OnCollisionEnter for two solid colliders,
//      OnTriggerEnter when a trigger is involved, to every live component of each side's
//      object (and of the rigidbody's object when the collider sits on a child).
// A pair of colliders is reported once when it begins touching and again only after it has
// separated. Nothing of Box2D runs during dispatch, so hooks may create, move, switch off and
// destroy objects; a side that is gone or switched off by an earlier hook is skipped.
#include <memory>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

class b2World;
class b2Contact;
class b2Fixture;

namespace plat {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld : public Module {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  static constexpr const char* kMissingMessage =
      "No physics world: bodies and colliders live in a running engine; make a plat::Engine first.";
  // The physics world of the current engine, created on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;

  // Approach speed (units per second) below which contacts do not bounce, whatever the
  // materials say; default 1.
  float bounceThreshold() const { return bounceThreshold_; }
  void SetBounceThreshold(float unitsPerSecond);

  b2World& world() { return *world_; }
  int stepCount() const { return stepCount_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  class ContactListener;

  struct PendingContact {
    Handle<Collider> a, b;
    const b2Fixture* fixtureA = nullptr;  // identity of the pair within one step
    const b2Fixture* fixtureB = nullptr;
    bool trigger = false;
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;  // from a towards b
    Vec2 velocityA, velocityB;
  };

  void AddBody(Rigidbody& body) { bodies_.push_back(&body); }
  void RemoveBody(Rigidbody& body);
  void AddStaticCollider(Collider& collider);
  void RemoveStaticCollider(Collider& collider);

  // Teleports the bodies and static shapes whose transforms game code moved since the last step.
  void SyncMoved();
  void RecordBegin(b2Contact& contact);
  void Dispatch();
  void DeliverCollision(const PendingContact& e, bool toA);
  void DeliverTrigger(const Handle<Collider>& to, const Handle<Collider>& other);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactListener> listener_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> statics_;  // colliders with a static body of their own
  // Bodies and static shapes whose transform (or one above it) was set since the last step,
  // each once, as their transform listeners queued them; a step looks at these alone. A body
  // does not queue itself for its own write-back, and its watch tells a value set again
  // unchanged from a move.
  std::vector<Rigidbody*> movedBodies_;
  std::vector<Collider*> movedShapes_;
  std::vector<Rigidbody*> syncingBodies_;  // scratch for SyncMoved
  std::vector<Collider*> syncingShapes_;
  std::vector<PendingContact> pending_;
  float bounceThreshold_ = 1.0f;
  int stepCount_ = 0;
};

}  // namespace plat
