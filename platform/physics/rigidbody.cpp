#include "platform/physics/rigidbody.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_units.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace plat {
namespace {

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// Every collider at or below root whose nearest rigidbody is rb.
void CollectColliders(Transform& root, Rigidbody& rb, std::vector<Collider*>& out) {
  GameObject& go = root.gameObject();
  if (&root != &rb.transform() && go.GetComponent<Rigidbody>()) return;  // another body's shapes
  for (Collider* c : go.GetComponents<Collider>()) out.push_back(c);
  for (Transform* child : root.children()) CollectColliders(*child, rb, out);
}

}  // namespace

const char* BodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return "Dynamic";
    case BodyType::Kinematic: return "Kinematic";
    case BodyType::Static: return "Static";
  }
  return "?";
}

void Rigidbody::OnEnable() {
  if (!body_) {
    CreateBody();
    return;
  }
  const Transform& t = transform();
  body_->SetTransform(ToB2(t.position().xy()), t.rotation() * kDeg2Rad);
  watch_.Take(t);
  body_->SetEnabled(true);
}

void Rigidbody::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody::OnDestroy() { DestroyBody(); }

void Rigidbody::CreateBody() {
  world_ = &PhysicsWorld::Get();
  const Transform& t = transform();
  watch_.Take(t);
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position = ToB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.bullet = bullet_;
  def.fixedRotation = freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  world_->AddBody(*this);
  transform().AddListener(*this);
  // Shapes that were enabled before this body existed stood alone; they join it now.
  std::vector<Collider*> shapes;
  CollectColliders(transform(), *this, shapes);
  for (Collider* c : shapes)
    if (c->fixture_ && c->rigidbody_ != this) {
      c->Detach();
      c->Attach();
    }
  ApplyMass();
}

void Rigidbody::DestroyBody() {
  if (!body_) return;
  auto shapes = colliders_;
  for (Collider* c : shapes) c->Detach();
  world_->world().DestroyBody(body_);
  transform().RemoveListener(*this);
  world_->RemoveBody(*this);
  body_ = nullptr;
  // Colliders that stay behind become static shapes (or join a body further up).
  for (Collider* c : shapes)
    if (c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody::ApplyMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  body_->ResetMassData();  // centre and inertia from the shapes at density 1
  b2MassData fromShapes;
  body_->GetMassData(&fromShapes);
  b2MassData data;
  data.mass = mass_;
  data.center = fromShapes.center;
  // Inertia grows with density just as mass does, so it scales by the same factor.
  data.I = fromShapes.mass > 0 ? fromShapes.I * (mass_ / fromShapes.mass) : 0;
  body_->SetMassData(&data);
}

void Rigidbody::SyncFromTransform() {
  const Transform& t = transform();
  if (!watch_.Changed(t) || !body_->IsEnabled()) return;
  watch_.Take(t);
  body_->SetTransform(ToB2(t.position().xy()), t.rotation() * kDeg2Rad);
  body_->SetAwake(true);
  bool rebuild = false;
  for (Collider* c : colliders_) rebuild = rebuild || c->ScaleChanged();
  if (rebuild) {
    auto shapes = colliders_;
    for (Collider* c : shapes)
      if (c->ScaleChanged()) c->Rebuild();
  }
}

void Rigidbody::OnTransformChanged(Transform&) {
  if (syncQueued_ || writingBack_ || !world_) return;
  syncQueued_ = true;
  world_->movedBodies_.push_back(this);
}

void Rigidbody::WriteToTransform() {
  if (type_ == BodyType::Static || !body_->IsEnabled() || !body_->IsAwake()) return;
  Transform& t = transform();
  // The local position is set directly so that z, which physics does not touch, stays as is.
  Vec2 world = FromB2(body_->GetPosition());
  // The body's own move is no news to it (objects below it still hear of it).
  writingBack_ = true;
  t.SetLocalPosition({t.parent() ? t.parent()->InverseTransformPoint(world) : world, t.localPosition().z});
  t.SetRotation(body_->GetAngle() * kRad2Deg);
  writingBack_ = false;
  // What the transform holds now, rounding through its parents included, is ours: only a
  // change after this is game code moving the object.
  watch_.Take(t);
}

void Rigidbody::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  ApplyMass();
}

Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0)) {
    Log::Warning("Rigidbody on " + gameObject().name() + ": mass must be more than 0, not " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets the mass data
  ApplyMass();
}

Vec2 Rigidbody::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

void Rigidbody::SetPosition(Vec2 world) {
  Transform& t = transform();
  t.SetPosition({world, t.position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(world), body_->GetAngle());
  body_->SetAwake(true);
  watch_.Take(t);
}

float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody::SetRotation(float degrees) {
  transform().SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  body_->SetAwake(true);
  watch_.Take(transform());
}

void Rigidbody::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (!body_) return;
  // The push goes through the centre; the turn is kept apart so the step can cap it.
  b2Vec2 f = ToB2(force);
  body_->ApplyForceToCenter(f, true);
  pendingTorque_ += b2Cross(ToB2(worldPoint) - body_->GetWorldCenter(), f);
}

void Rigidbody::SpinUp(float dt) {
  const float torque = std::exchange(pendingTorque_, 0.0f);
  if (!body_ || type_ != BodyType::Dynamic || !body_->IsEnabled()) return;
  if (torque != 0 && !body_->IsFixedRotation()) {
    // Box2D would add dt * torque / I in its step, I about the centre of mass.
    b2Vec2 c = body_->GetLocalCenter();
    float inertia = body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
    if (inertia > 0) body_->SetAngularVelocity(body_->GetAngularVelocity() + dt * torque / inertia);
  }
  CapSpin();
}

void Rigidbody::CapSpin() {
  if (!body_ || maxAngularVelocity_ <= 0) return;
  const float cap = maxAngularVelocity_ * kDeg2Rad;
  const float w = body_->GetAngularVelocity();
  if (w > cap || w < -cap) body_->SetAngularVelocity(w > 0 ? cap : -cap);
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace plat
