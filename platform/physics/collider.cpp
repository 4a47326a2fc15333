/*
 * Joins a collider to the physics world and takes it out again, as a shape on a rigidbody's body
 * or as a static body of its own. Attach copies the settings and the scale into a new fixture, so
 * a later change goes through Rebuild, which detaches and attaches again. Detach leaves world_
 * set, and Rebuild relies on that to skip colliders that never joined. A static collider queues
 * itself when its transform moves, and the world has it follow before the next step.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/physics/physics_units.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace plat {
namespace {

Vec2 Rotate(Vec2 v, float radians) {
  float c = fmath::Cos(radians), s = fmath::Sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Rebuild();
}

void Collider::SetOffset(Vec2 offset) {
  offset_ = offset;
  Rebuild();
}

// The same pointer is not skipped: the fixture holds copied values, so handing a changed material
// over again must rebuild.
void Collider::SetMaterial(PhysicsMaterialPtr material) {
  material_ = std::move(material);
  Rebuild();
}

void Collider::Rebuild() {
  // Only a collider that is in the world (or tried to join it and was refused) builds again.
  if (!world_ || !isActiveAndEnabled()) return;
  Detach();
  Attach();
}

bool Collider::ScaleChanged() const {
  Vec3 s = transform().lossyScale();
  return s.x != builtScale_.x || s.y != builtScale_.y;
}

void Collider::Attach() {
  if (fixture_) return;
  world_ = &PhysicsWorld::Get();
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  builtScale_ = scale.xy();

  const PhysicsMaterial defaults;
  const PhysicsMaterial& m = material_ ? *material_ : defaults;
  b2FixtureDef def;
  def.friction = m.friction;
  def.restitution = m.bounciness;
  def.restitutionThreshold = world_->bounceThreshold() * kPhysicsScale;
  def.density = 1;  // the rigidbody sets its own mass over whatever this gives
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);

  Placement at;
  // A mirrored object keeps a positive size but its offset flips: scale (-2, 1) with offset (0.5,
  // 0) gives scale (2, 1) and centre (-1, 0).
  at.scale = {std::fabs(scale.x), std::fabs(scale.y)};
  at.center = {offset_.x * scale.x, offset_.y * scale.y};

  Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>();
  if (rb && rb->body_) {
    if (&rb->gameObject() != &gameObject()) {
      // On a child: the shape's place and turn relative to the body, as they are now.
      const Transform& bt = rb->transform();
      Vec2 fromBody = t.TransformPoint(offset_) - bt.position().xy();
      // Turning back by the body's rotation gives body coordinates: with the body at 90 degrees, a
      // world difference of (0, 2) becomes (2, 0).
      at.center = Rotate(fromBody, -bt.rotation() * kDeg2Rad);
      at.angle = (t.rotation() - bt.rotation()) * kDeg2Rad;
    }
    fixture_ = CreateFixture(*rb->body_, def, at);
    if (!fixture_) return;
    rigidbody_ = rb;
    rb->colliders_.push_back(this);
    // Box2D recomputes the body's mass when a fixture is added or removed, so ApplyMass follows
    // both here and in Detach.
    rb->ApplyMass();
    return;
  }

  b2BodyDef bodyDef;
  bodyDef.type = b2_staticBody;
  bodyDef.position = ToB2(t.position().xy());
  bodyDef.angle = t.rotation() * kDeg2Rad;
  ownBody_ = world_->world().CreateBody(&bodyDef);
  fixture_ = CreateFixture(*ownBody_, def, at);
  if (!fixture_) {
    world_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    return;
  }
  world_->AddStaticCollider(*this);
}

void Collider::Detach() {
  if (!world_) return;  // never joined, or the world is already gone
  if (fixture_) {
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
  }
  if (rigidbody_) {
    std::erase(rigidbody_->colliders_, this);
    rigidbody_->ApplyMass();
    rigidbody_ = nullptr;
  }
  if (ownBody_) {
    world_->world().DestroyBody(ownBody_);
    world_->RemoveStaticCollider(*this);
    ownBody_ = nullptr;
  }
}

void Collider::OnTransformChanged(Transform&) {
  if (syncQueued_ || !ownBody_ || !world_) return;
  syncQueued_ = true;
  world_->movedShapes_.push_back(this);
}

void Collider::FollowTransform() {
  const Transform& t = transform();
  ownBody_->SetTransform(ToB2(t.position().xy()), t.rotation() * kDeg2Rad);
  // Comes last because Rebuild destroys ownBody_ and may leave it null.
  if (ScaleChanged()) Rebuild();
}

}  // namespace plat
