#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

constexpr float kDt = 0.02f;  // seconds per physics step

// Pulls its body every physics step, the way the ball's downward force does.
struct Pull : Component {
  Vec2 force;
  bool atOrigin;
  int steps = 0;
  Pull(Vec2 f, bool o) : force(f), atOrigin(o) {}
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    if (atOrigin) rb->AddForceAtPosition(force, {0, 0});
    else rb->AddForce(force);
    ++steps;
  }
};

class Motion : public testkit::EngineTest {
 protected:
  // A ball as the game builds one: mass 1, bullet, a circle 0.05 across.
  GameObject& MakeBall(Vec2 at, Transform* parent = nullptr) {
    auto& go = scene().CreateObject("ball", parent);
    go.transform().SetLocalScale({0.05f, 0.05f, 1});
    go.transform().SetPosition({at, 0});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetBullet(true);
    go.AddComponent<CircleCollider>(0.5f);
    return go;
  }
};

struct PathCase {
  const char* name;
  Vec2 start, velocity;
  bool forceAtOrigin;
  bool underMovedParent;
};

class ForcePath : public Motion, public ::testing::WithParamInterface<PathCase> {};

// Semi-implicit Euler with a 0.02 s step, as the jump preview assumes: after n steps
// y = y0 + vy*n*dt - 0.4*dt^2*n*(n+1), which is the curve y0 + vy*t - 0.4*t^2 within 0.4*t*dt.
TEST_P(ForcePath, FollowsTheDiscreteAndTheAnalyticCurve) {
  const PathCase& c = GetParam();
  Transform* parent = nullptr;
  if (c.underMovedParent) {
    auto& root = scene().CreateObject("level");
    root.transform().SetPosition({0.7f, -0.3f, 0});
    parent = &root.transform();
  }
  auto& ball = MakeBall(c.start, parent);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity(c.velocity);
  auto& pull = ball.AddComponent<Pull>(Vec2{0, -0.8f}, c.forceAtOrigin);

  float worstDiscrete = 0;
  for (int frame = 0; frame < 121; ++frame) {
    Frames(1);
    const int n = pull.steps;
    const float t = n * kDt;
    Vec2 p = ball.transform().position().xy();
    Vec2 discrete{c.start.x + c.velocity.x * n * kDt, c.start.y + c.velocity.y * n * kDt - 0.4f * kDt * kDt * n * (n + 1)};
    Vec2 analytic{c.start.x + c.velocity.x * t, c.start.y + c.velocity.y * t - 0.4f * t * t};
    ASSERT_NEAR(p.x, discrete.x, 1e-4f) << "after " << n << " steps";
    ASSERT_NEAR(p.y, discrete.y, 1e-4f) << "after " << n << " steps";
    ASSERT_NEAR(p.y, analytic.y, 0.4f * t * kDt + 1e-4f) << "after " << n << " steps";
    ASSERT_NEAR(p.x, analytic.x, 1e-4f);
    worstDiscrete = std::max(worstDiscrete, std::fabs(p.y - discrete.y));
  }
  // 120 frames of 1/60 s are 2 s: 100 steps, five for every six frames.
  EXPECT_EQ(pull.steps, 100);
  EXPECT_NEAR(rb.velocity().y, c.velocity.y - 0.8f * 2.0f, 1e-4f);
  EXPECT_NEAR(rb.position().y, ball.transform().position().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcePath,
                         ::testing::Values(PathCase{"RightAndUp", {0, 0}, {0.53f, 0.53f}, false, false},
                                           PathCase{"AtOriginAwayFromIt", {2.5f, 1.5f}, {-0.3f, 1.2f}, true, false},
                                           PathCase{"UnderALevelRoot", {-1.0f, 0.4f}, {0.75f, 0.2f}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mass is what the body says, whatever the shape's area: acceleration = force / mass.
TEST_F(Motion, MassIsTheBodysNotTheShapesArea) {
  struct Case { float mass; bool box; float size; };
  for (Case c : {Case{1, false, 0.025f}, Case{1, true, 3.0f}, Case{2, false, 0.5f}, Case{0.5f, true, 0.01f}}) {
    auto& go = scene().CreateObject("body");
    auto& rb = go.AddComponent<Rigidbody>();
    if (c.box) go.AddComponent<BoxCollider>(Vec2{c.size, c.size});
    else go.AddComponent<CircleCollider>(c.size);
    rb.SetMass(c.mass);
    auto& pull = go.AddComponent<Pull>(Vec2{0.6f, 0}, false);
    Frames(13);  // 10 steps
    EXPECT_NEAR(rb.velocity().x, 0.6f / c.mass * pull.steps * kDt, 1e-5f) << "mass " << c.mass << " size " << c.size;
    EXPECT_NEAR(rb.body()->GetMass(), c.mass, 1e-6f);
    scene().DestroyImmediate(go);
  }
}

TEST_F(Motion, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  auto& ball = MakeBall({0, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({1, 0});
  Frames(7);  // 5 steps
  EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-5f);

  ball.transform().SetPosition({3, 4, 0});
  Frames(2);  // 1 step from the new place
  EXPECT_NEAR(ball.transform().position().x, 3.02f, 1e-5f);
  EXPECT_NEAR(ball.transform().position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);

  rb.SetPosition({-1, -1});
  EXPECT_EQ(ball.transform().position().xy(), (Vec2{-1, -1}));
  EXPECT_EQ(rb.position(), (Vec2{-1, -1}));
  Frames(1);  // 1 step
  EXPECT_NEAR(rb.position().x, -0.98f, 1e-5f);
}

TEST_F(Motion, AnInactiveObjectsBodyStopsAndComesBackWhereTheTransformIs) {
  auto& ball = MakeBall({0, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({0, 1});
  Frames(7);
  ball.SetActive(false);
  EXPECT_FALSE(rb.body()->IsEnabled());
  Vec2 held = ball.transform().position().xy();
  Frames(30);
  EXPECT_EQ(ball.transform().position().xy(), held);

  ball.transform().SetPosition({2, 0, 0});
  ball.SetActive(true);
  EXPECT_TRUE(rb.body()->IsEnabled());
  Frames(7);  // 5 steps from (2, 0) at the kept velocity
  EXPECT_NEAR(rb.position().x, 2.0f, 1e-6f);
  EXPECT_NEAR(rb.position().y, 0.1f, 1e-5f);
}

// An inactive board lets the ball through; switched back on, it stops it.
TEST_F(Motion, AnInactiveStaticColliderIsNotInTheWorld) {
  auto& wall = scene().CreateObject("wall");
  wall.AddComponent<BoxCollider>(Vec2{0.1f, 2});
  wall.transform().SetPosition({0.5f, 0, 0});  // placed after the collider, as templates do
  wall.SetActive(false);
  auto& ball = MakeBall({0, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({1, 0});
  Frames(61);
  EXPECT_GT(rb.position().x, 0.9f);

  rb.SetPosition({0, 0});
  wall.SetActive(true);
  Frames(61);
  EXPECT_LT(rb.position().x, 0.45f);
  EXPECT_GT(rb.position().x, 0.4f);
}

// Physics follows only the transforms that moved, so a move must reach it from wherever it is
// made: the object itself, an object above it, or a new parent. A wall at x 0.5 stops a ball
// flying right from the origin; where the wall ends up decides whether it is still in the way.
TEST_F(Motion, ShapesAndBodiesFollowMovesOfTheObjectsAboveThem) {
  enum class Move { WallsRoot, WallToFarRoot, WallKeptInPlaceThenNewRootMoves, BallsRoot, Nothing };
  struct Case { const char* name; Move move; bool stopped; };
  for (Case c : {Case{"the wall's root moves away", Move::WallsRoot, false},
                 Case{"the wall is re-parented to a far root", Move::WallToFarRoot, false},
                 Case{"the wall's new root moves after it joined", Move::WallKeptInPlaceThenNewRootMoves, false},
                 Case{"the ball's root moves the ball past the wall", Move::BallsRoot, false},
                 Case{"nothing moves", Move::Nothing, true}}) {
    auto& wallRoot = scene().CreateObject("wallRoot");
    auto& farRoot = scene().CreateObject("farRoot");
    farRoot.transform().SetPosition({0, 10, 0});
    auto& wall = scene().CreateObject("wall", &wallRoot.transform());
    wall.transform().SetPosition({0.5f, 0, 0});
    wall.AddComponent<BoxCollider>(Vec2{0.1f, 2});
    auto& ballRoot = scene().CreateObject("ballRoot");
    auto& ball = MakeBall({0, 0}, &ballRoot.transform());
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 0});
    Frames(7);  // a few steps with everything in place, so that nothing is new to physics

    switch (c.move) {
      case Move::WallsRoot: wallRoot.transform().SetPosition({0, 10, 0}); break;
      case Move::WallToFarRoot: wall.transform().SetParent(&farRoot.transform(), false); break;
      case Move::WallKeptInPlaceThenNewRootMoves:
        wall.transform().SetParent(&farRoot.transform());  // still at x 0.5
        Frames(1);
        farRoot.transform().SetPosition({0, 20, 0});
        break;
      case Move::BallsRoot: ballRoot.transform().SetPosition({1, 0, 0}); break;
      case Move::Nothing: break;
    }
    Frames(61);
    if (c.stopped) EXPECT_LT(rb.position().x, 0.45f) << c.name;
    else EXPECT_GT(rb.position().x, 0.9f) << c.name;
    for (GameObject* root : {&wallRoot, &farRoot, &ballRoot}) scene().DestroyImmediate(*root);
  }
}

// A body or shape that was moved and then goes before the next step leaves nothing behind for
// that step to follow.
TEST_F(Motion, WhatIsMovedAndDestroyedBeforeTheStepIsForgotten) {
  auto& root = scene().CreateObject("root");
  auto& wall = scene().CreateObject("wall", &root.transform());
  wall.AddComponent<BoxCollider>(Vec2{0.1f, 2});
  auto& ball = MakeBall({2, 0}, &root.transform());
  auto& keep = MakeBall({-2, 0});
  Frames(3);
  root.transform().SetPosition({1, 0, 0});
  keep.transform().SetPosition({-3, 0, 0});
  scene().DestroyImmediate(ball);
  scene().DestroyImmediate(wall);
  Frames(3);
  EXPECT_EQ(engine().module<PhysicsWorld>().world().GetBodyCount(), 1);
  EXPECT_NEAR(keep.GetComponent<Rigidbody>()->position().x, -3, 1e-5f);
}

// The ball's pull is applied at the world origin, so far from a body 0.05 across it turns the
// body hard. The spin is capped at 7 rad/s, so a ball landing on a board with friction rolls no
// faster than 7 rad/s x its radius (0.025), instead of spinning a quarter turn per step and
// racing off along the board.
TEST_F(Motion, APullAtTheOriginSpinsTheBodyOnlyUpToTheCap) {
  struct Case { float cap; bool freeze; float maxRoll; };
  for (Case c : {Case{401.07f, false, 7 * 0.025f}, Case{90, false, 1.5708f * 0.025f}, Case{401.07f, true, 0}}) {
    auto& board = scene().CreateObject("board");
    auto& box = board.AddComponent<BoxCollider>(Vec2{1, 0.05f});
    auto rough = std::make_shared<PhysicsMaterial>();
    rough->friction = 0.4f;
    box.SetMaterial(rough);
    board.transform().SetPosition({2, 0.5f, 0});
    auto& ball = MakeBall({2, 1});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetMaxAngularVelocity(c.cap);
    rb.SetFreezeRotation(c.freeze);
    ball.AddComponent<Pull>(Vec2{0, -0.8f}, true);
    float fastestSpin = 0;
    for (int frame = 0; frame < 180; ++frame) {  // lands after about 1.1 s, then rests on the board
      Frames(1);
      fastestSpin = std::max(fastestSpin, std::fabs(rb.angularVelocity()));
    }
    EXPECT_LE(fastestSpin, c.freeze ? 0 : c.cap + 0.01f) << "cap " << c.cap;
    EXPECT_NEAR(ball.transform().position().y, 0.55f, 0.002f) << "on the board";
    EXPECT_LE(std::fabs(rb.velocity().x), c.maxRoll + 1e-3f) << "cap " << c.cap;
    // Falling straight down, the pull moves the body as a pull at its centre would.
    EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
    scene().DestroyImmediate(ball);
    scene().DestroyImmediate(board);
  }
}

TEST_F(Motion, BoxTwoDsProfileReadsNoClockAndTheBallStillFalls) {
  // The program's quiet timers stand in for Debian's libbox2d's (box2d_timer.cpp): its step
  // profile stays zero while the world steps as ever.
  auto& ball = MakeBall({0, 0});
  ball.GetComponent<Rigidbody>()->SetVelocity({0, -1});
  Frames(10);
  PhysicsWorld& world = PhysicsWorld::Get();
  ASSERT_GT(world.stepCount(), 0);
  EXPECT_LT(ball.transform().position().y, -0.05f);
  const b2Profile& p = world.world().GetProfile();
  EXPECT_EQ(p.step, 0);
  EXPECT_EQ(p.collide, 0);
  EXPECT_EQ(p.solve, 0);
  EXPECT_EQ(p.broadphase, 0);
}

}  // namespace
}  // namespace plat
