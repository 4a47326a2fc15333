#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_timer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_units.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace plat {

// Box2D calls this inside the step, while the world is locked: it only takes notes.
class PhysicsWorld::ContactListener : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.RecordBegin(*contact); }

 private:
  PhysicsWorld& world_;
};

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool Receives(const Collider* c) { return c && c->isActiveAndEnabled(); }

// Runs hook on every live component of the collider's object, then of its rigidbody's object
// when that is another one. Stops when the collider or the other side stops existing.
template <class Hook>
void ForEachReceiver(const Handle<Collider>& to, const Handle<Collider>& other, Hook&& hook) {
  Collider* self = to.get();
  if (!Receives(self)) return;
  GameObject* first = &self->gameObject();
  GameObject* second = nullptr;
  if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != first) second = &rb->gameObject();
  Handle<GameObject> targets[2] = {first->handle(), second ? second->handle() : Handle<GameObject>()};
  for (auto& target : targets) {
    // The receivers are the components the object had when the contact is delivered: one that
    // a hook adds joins later contacts, not this one. A hook may also destroy at once (the
    // object goes), so the object is looked up again before each call.
    GameObject* at = target.get();
    const std::size_t count = at ? at->components().size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
      GameObject* go = target.get();
      if (!go || i >= go->components().size() || !to.get() || !other.get()) break;
      Component* c = go->components()[i].get();
      if (c->isActiveAndEnabled()) hook(*c);
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<ContactListener>(*this)) {
  LinkQuietBox2DTimers();
  world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally go first (the engine tears the scene down before its modules); any
  // still here lose their Box2D objects with the world and must not touch them again.
  for (Rigidbody* rb : bodies_) {
    rb->transform().RemoveListener(*rb);
    rb->syncQueued_ = false;
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    for (Collider* c : rb->colliders_) {
      c->fixture_ = nullptr;
      c->rigidbody_ = nullptr;
      c->world_ = nullptr;
    }
    rb->colliders_.clear();
  }
  for (Collider* c : statics_) {
    c->transform().RemoveListener(*c);
    c->syncQueued_ = false;
    c->ownBody_ = nullptr;
    c->fixture_ = nullptr;
    c->world_ = nullptr;
  }
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::CurrentModule<PhysicsWorld>(); }

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  std::erase(bodies_, &body);
  if (body.syncQueued_) std::erase(movedBodies_, &body);
  body.syncQueued_ = false;
}

void PhysicsWorld::AddStaticCollider(Collider& collider) {
  collider.watch_.Take(collider.transform());
  collider.transform().AddListener(collider);
  statics_.push_back(&collider);
}

void PhysicsWorld::RemoveStaticCollider(Collider& collider) {
  auto it = std::find(statics_.begin(), statics_.end(), &collider);
  if (it == statics_.end()) return;
  collider.transform().RemoveListener(collider);
  *it = statics_.back();
  statics_.pop_back();
  if (collider.syncQueued_) std::erase(movedShapes_, &collider);
  collider.syncQueued_ = false;
}

void PhysicsWorld::SetBounceThreshold(float unitsPerSecond) {
  if (!(unitsPerSecond >= 0)) {
    Log::Warning("Physics: bounce threshold must be 0 or more, not " + std::to_string(unitsPerSecond));
    return;
  }
  bounceThreshold_ = unitsPerSecond;
  const float internal = unitsPerSecond * kPhysicsScale;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetRestitutionThreshold(internal);
  // A contact mixes its fixtures' thresholds when it is made; existing ones mix again.
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) c->ResetRestitutionThreshold();
}

void PhysicsWorld::SyncMoved() {
  // Following a transform may rebuild shapes, which leave and rejoin the world and queue again:
  // the queues are emptied before anything follows.
  syncingBodies_.swap(movedBodies_);
  for (Rigidbody* rb : syncingBodies_) {
    rb->syncQueued_ = false;
    rb->SyncFromTransform();
  }
  syncingBodies_.clear();
  syncingShapes_.swap(movedShapes_);
  for (Collider* c : syncingShapes_) {
    c->syncQueued_ = false;
    if (c->ownBody_ && c->watch_.Changed(c->transform())) {
      c->watch_.Take(c->transform());
      c->FollowTransform();
    }
  }
  syncingShapes_.clear();
}

void PhysicsWorld::FixedStep(float dt) {
  ++stepCount_;
  SyncMoved();
  for (Rigidbody* rb : bodies_) rb->SpinUp(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);

  for (Rigidbody* rb : bodies_) {
    rb->CapSpin();  // contacts may have spun it past the cap
    rb->WriteToTransform();
  }
  Dispatch();
}

void PhysicsWorld::RecordBegin(b2Contact& contact) {
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;
  // Continuous collision can end and begin a pair again within one step: report it once.
  for (const PendingContact& p : pending_)
    if (p.fixtureA == fa && p.fixtureB == fb) return;
  PendingContact e;
  e.a = a->handle<Collider>();
  e.b = b->handle<Collider>();
  e.fixtureA = fa;
  e.fixtureB = fb;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  if (!e.trigger) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    e.pointCount = std::min(contact.GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
    e.normal = {wm.normal.x, wm.normal.y};
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
  }
  pending_.push_back(e);
}

void PhysicsWorld::Dispatch() {
  if (pending_.empty()) return;
  std::vector<PendingContact> events;
  events.swap(pending_);
  for (const PendingContact& e : events) {
    if (!e.a.get() || !e.b.get()) continue;
    if (e.trigger) {
      DeliverTrigger(e.a, e.b);
      DeliverTrigger(e.b, e.a);
    } else {
      DeliverCollision(e, true);
      DeliverCollision(e, false);
    }
  }
  // Keep the buffer's capacity for the next step (no contact is recorded during dispatch).
  events.clear();
  if (pending_.empty()) pending_.swap(events);
}

void PhysicsWorld::DeliverCollision(const PendingContact& e, bool toA) {
  const Handle<Collider>& to = toA ? e.a : e.b;
  const Handle<Collider>& other = toA ? e.b : e.a;
  ForEachReceiver(to, other, [&](Component& c) {
    Collider* o = other.get();
    Collision col;
    col.gameObject = &o->gameObject();
    col.collider = o;
    col.ownCollider = to.get();
    col.rigidbody = o->attachedRigidbody();
    col.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = e.points[i];
    col.point = col.contacts[0];
    col.normal = toA ? -e.normal : e.normal;
    col.relativeVelocity = toA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    c.OnCollisionEnter(col);
  });
}

void PhysicsWorld::DeliverTrigger(const Handle<Collider>& to, const Handle<Collider>& other) {
  ForEachReceiver(to, other, [&](Component& c) { c.OnTriggerEnter(*other.get()); });
}

float Physics::bounceThreshold() {
  Engine* engine = Engine::Current();
  return engine ? engine->module<PhysicsWorld>().bounceThreshold() : 1.0f;
}

void Physics::SetBounceThreshold(float unitsPerSecond) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("Physics: no engine is running; the bounce threshold is not set");
    return;
  }
  engine->module<PhysicsWorld>().SetBounceThreshold(unitsPerSecond);
}

}  // namespace plat
