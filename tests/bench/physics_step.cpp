// What our physics layer costs on top of Box2D, and how fast a level's world runs.
//
// The level world is what a level holds in play: one bullet ball (mass 1, 0.05 across) pulled
// down by 0.8 every step, 100 static circles and 20 static boards, all bouncy so that the ball
// keeps flying and touching things for as long as the benchmark runs, and a camera that follows
// the ball every step. The camera is no body, but it is a transform that moves every frame of
// play: the physics layer must not pay for transforms that are none of its business.
//
//   BM_LevelStep_Components  one physics step through our layer: Rigidbody::AddForceAtPosition
//                            (the pull), then PhysicsWorld::FixedStep (transform sync of the
//                            bodies whose transforms moved, Box2D step, write-back, contact
//                            dispatch), then the camera follows the ball.
//   BM_LevelStep_FixedUpdate the same, with the pull added by a component's FixedUpdate, as the
//                            engine runs a fixed step (the scene visits every component).
//   BM_LevelStep_RawBox2D    b2World::Step on a copy of the same bodies made with Box2D alone,
//                            with the same force applied directly.
//   BM_LevelStep_Ratio       both, interleaved in blocks on the two worlds, so that machine
//                            noise hits both alike; "ratio" is components time / raw time.
//                            The argument adds that many more dynamic balls. With one ball,
//                            "ball_apart" checks that both worlds computed the same flight.
//   BM_LevelFrames           whole headless engine frames (1/60 s each): events, fixed steps,
//                            Update, LateUpdate, destruction; nothing is drawn.
// "sim_s_per_s" is simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench_kit.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace {

using namespace plat;

constexpr float kStep = 0.02f;           // seconds per physics step
constexpr float kUnits = 10;             // Box2D metres per game unit
const b2Vec2 kPullInternal(0, -0.8f * kUnits);

struct PullInFixedUpdate : Component {
  Rigidbody* rb = nullptr;
  void Awake() override { rb = gameObject().GetComponent<Rigidbody>(); }
  void FixedUpdate() override { rb->AddForceAtPosition({0, -0.8f}, {0, 0}); }
};

struct Level {
  std::unique_ptr<Engine> engine;
  Rigidbody* ball = nullptr;
  std::vector<Rigidbody*> bodies;  // the ball first, then any extra balls
  Transform* camera = nullptr;
};

// Keeps the camera over the ball, as the game's camera does every frame.
void FollowBall(const Level& level) { level.camera->SetPosition({level.ball->position(), -10}); }

struct FollowInLateUpdate : Component {
  Rigidbody* ball = nullptr;
  Transform* camera = nullptr;
  void LateUpdate() override { camera->SetPosition({ball->position(), -10}); }
};

// 10 x 10 circles 0.8 apart inside a box of 20 boards, the ball in a gap between circles;
// extraBalls more balls in other gaps make a busier world for comparison.
Level BuildLevel(int extraBalls = 0) {
  Log::SetEcho(false);
  Level level;
  level.engine = std::make_unique<Engine>(EngineConfig::ForTests());
  Scene& scene = level.engine->scene();
  Physics::SetBounceThreshold(0.1f);
  auto springy = std::make_shared<PhysicsMaterial>();
  springy->bounciness = 1;
  springy->friction = 0;
  auto& root = scene.CreateObject("level");
  for (int i = 0; i < 100; ++i) {
    auto& c = scene.CreateObject("circle", &root.transform());
    float diameter = 0.2f + 0.03f * (i % 11);
    c.transform().SetLocalScale({diameter, diameter, 1});
    c.transform().SetPosition({0.8f * (i % 10), 0.8f * (i / 10), 0});
    c.AddComponent<CircleCollider>(0.5f).SetMaterial(springy);
  }
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < 5; ++k) {
      auto& b = scene.CreateObject("board", &root.transform());
      float along = -0.6f + 1.8f * k + 0.9f, lo = -0.6f, hi = 7.8f;
      Vec2 at = side == 0 ? Vec2{along, lo} : side == 1 ? Vec2{along, hi} : side == 2 ? Vec2{lo, along} : Vec2{hi, along};
      b.transform().SetPosition({at, 0});
      b.transform().SetRotation(side < 2 ? 3.0f : 93.0f);
      b.AddComponent<BoxCollider>(Vec2{1.8f, 0.1f}).SetMaterial(springy);
    }
  }
  for (int i = 0; i <= extraBalls; ++i) {
    auto& ball = scene.CreateObject("ball", &root.transform());
    ball.transform().SetLocalScale({0.05f, 0.05f, 1});
    ball.transform().SetPosition({0.4f + 0.8f * (i % 9), 0.4f + 0.8f * (i / 9 % 9), 0});
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetBullet(true);
    rb.SetVelocity({1.3f - 0.05f * i, 0.7f});
    ball.AddComponent<CircleCollider>(0.5f).SetMaterial(springy);
    level.bodies.push_back(&rb);
  }
  level.ball = level.bodies.front();
  auto& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  level.camera = &camera.transform();
  FollowBall(level);
  return level;
}

// A Box2D-only copy of every body and fixture of world; the copies of `bodies` go to *copies.
std::unique_ptr<b2World> CloneWorld(b2World& world, const std::vector<Rigidbody*>& bodies, std::vector<b2Body*>* copies) {
  copies->assign(bodies.size(), nullptr);
  auto copy = std::make_unique<b2World>(b2Vec2(0, 0));
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.bullet = b->IsBullet();
    b2Body* nb = copy->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      nb->CreateFixture(&fd);
    }
    b2MassData md;
    b->GetMassData(&md);
    if (def.type == b2_dynamicBody) nb->SetMassData(&md);
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->body() == b) (*copies)[i] = nb;
  }
  return copy;
}

// The pull acts at the world origin, as in play, so it also turns the ball. Our layer caps that
// spin and Box2D alone does not, which makes the raw world round differently: centred pulls
// leave both worlds the same flight to compare.
enum class Pull { AtOrigin, Centred };

void OurStep(Level& level, PhysicsWorld& physics, Pull pull = Pull::AtOrigin) {
  for (Rigidbody* rb : level.bodies)
    if (pull == Pull::AtOrigin) rb->AddForceAtPosition({0, -0.8f}, {0, 0});
    else rb->AddForce({0, -0.8f});
  physics.FixedStep(kStep);
  FollowBall(level);
}

void RawStep(b2World& world, const std::vector<b2Body*>& bodies, Pull pull = Pull::AtOrigin) {
  for (b2Body* b : bodies)
    if (pull == Pull::AtOrigin) b->ApplyForce(kPullInternal, b2Vec2(0, 0), true);
    else b->ApplyForceToCenter(kPullInternal, true);
  world.Step(kStep, 8, 3);
}

// How far apart the ball ends up in our world and in its Box2D-only copy after `steps` centred
// pulls from the same start. Our layer adds only bookkeeping, so with one moving body the two
// must agree to the bit: anything else means the layer moved a body itself (a teleport that
// game code did not ask for) and the ratio compares different work.
double BallApartAfterSameFlight(int steps) {
  Level level = BuildLevel();
  auto& physics = level.engine->module<PhysicsWorld>();
  std::vector<b2Body*> balls;
  auto raw = CloneWorld(physics.world(), level.bodies, &balls);
  for (int i = 0; i < steps; ++i) {
    OurStep(level, physics, Pull::Centred);
    RawStep(*raw, balls, Pull::Centred);
  }
  const b2Vec2 p = balls.front()->GetPosition();
  return std::hypot(level.ball->position().x - p.x / kUnits, level.ball->position().y - p.y / kUnits);
}

void Report(benchmark::State& state, double steps) {
  state.SetItemsProcessed(static_cast<int64_t>(steps));
  state.counters["sim_s_per_s"] = benchmark::Counter(steps * kStep, benchmark::Counter::kIsRate);
}

void BM_LevelStep_Components(benchmark::State& state) {
  Level level = BuildLevel();
  auto& physics = level.engine->module<PhysicsWorld>();
  for (auto _ : state) OurStep(level, physics);
  Report(state, static_cast<double>(state.iterations()));
  state.counters["ball_y"] = level.ball->position().y;  // still inside the box, still moving
  state.counters["ball_speed"] = level.ball->velocity().Length();
}
BENCHMARK(BM_LevelStep_Components)->Unit(benchmark::kMicrosecond);

void BM_LevelStep_FixedUpdate(benchmark::State& state) {
  Level level = BuildLevel();
  level.ball->gameObject().AddComponent<PullInFixedUpdate>();
  level.engine->scene().RunUpdate();  // Start, so its FixedUpdate runs
  auto& physics = level.engine->module<PhysicsWorld>();
  for (auto _ : state) {
    level.engine->scene().RunFixedUpdate();
    physics.FixedStep(kStep);
    FollowBall(level);
  }
  Report(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelStep_FixedUpdate)->Unit(benchmark::kMicrosecond);

void BM_LevelStep_RawBox2D(benchmark::State& state) {
  Level level = BuildLevel();
  std::vector<b2Body*> balls;
  auto raw = CloneWorld(level.engine->module<PhysicsWorld>().world(), level.bodies, &balls);
  for (auto _ : state) RawStep(*raw, balls);
  Report(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelStep_RawBox2D)->Unit(benchmark::kMicrosecond);

void BM_LevelStep_Ratio(benchmark::State& state) {
  Level level = BuildLevel(static_cast<int>(state.range(0)));
  auto& physics = level.engine->module<PhysicsWorld>();
  std::vector<b2Body*> balls;
  auto raw = CloneWorld(physics.world(), level.bodies, &balls);
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 200;  // steps per timed block
  double ours = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) OurStep(level, physics);
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) RawStep(*raw, balls);
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  const double steps = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ratio"] = ours / bare;
  state.counters["ours_us"] = ours / steps * 1e6;
  state.counters["raw_us"] = bare / steps * 1e6;
  // With more moving bodies the copy meets its contacts in another order and drifts apart, so
  // only the level as played is checked.
  if (state.range(0) == 0) {
    const double apart = BallApartAfterSameFlight(3000);
    state.counters["ball_apart"] = apart;
    if (apart != 0) state.SkipWithError("our world and the Box2D copy flew the ball apart: the layer moved it by itself");
  }
}
// Arg: extra dynamic balls (0 is the level as played; 40 gives Box2D real solving to do).
BENCHMARK(BM_LevelStep_Ratio)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_LevelFrames(benchmark::State& state) {
  Level level = BuildLevel();
  level.ball->gameObject().AddComponent<PullInFixedUpdate>();
  auto& follow = level.camera->gameObject().AddComponent<FollowInLateUpdate>();
  follow.ball = level.ball;
  follow.camera = level.camera;
  for (auto _ : state) level.engine->Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithLimits(argc, argv, {{"BM_LevelStep_Ratio/0", "ratio", "a level's physics step, our layer / raw Box2D", bench::Bound::AtMost, 1.05}});
}
