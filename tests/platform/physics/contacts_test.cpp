#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// What one object heard. The engine outlives the test body (its teardown still runs hooks),
// so listeners write into records that live as long as the program.
struct Heard {
  int collisions = 0;
  int triggers = 0;
  Collision last;
  std::string lastOther;
};
std::vector<std::unique_ptr<Heard>>& Records() {
  static std::vector<std::unique_ptr<Heard>> r;
  return r;
}
Heard& NewRecord() { return *Records().emplace_back(std::make_unique<Heard>()); }

struct Listener : Component {
  Heard* heard;
  explicit Listener(Heard& h) : heard(&h) {}
  void OnCollisionEnter(const Collision& c) override {
    ++heard->collisions;
    heard->last = c;
    heard->lastOther = c.gameObject->name();
  }
  void OnTriggerEnter(Collider& other) override {
    ++heard->triggers;
    heard->lastOther = other.gameObject().name();
  }
};

struct PullDown : Component {
  void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForceAtPosition({0, -0.8f}, {0, 0}); }
};

class Contacts : public testkit::EngineTest {
 protected:
  GameObject& Ball(Vec2 at, Heard& heard) {
    auto& go = scene().CreateObject("ball");
    go.transform().SetLocalScale({0.05f, 0.05f, 1});
    go.transform().SetPosition({at, 0});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetBullet(true);
    go.AddComponent<CircleCollider>(0.5f);
    go.AddComponent<Listener>(heard);
    return go;
  }
  // A board 1 wide and 0.1 thick whose top is at y = 0.
  GameObject& Board(Heard& heard, PhysicsMaterialPtr material = nullptr, bool trigger = false) {
    auto& go = scene().CreateObject("board");
    auto& box = go.AddComponent<BoxCollider>(Vec2{1, 0.1f});
    box.SetMaterial(std::move(material));
    box.SetTrigger(trigger);
    go.AddComponent<Listener>(heard);
    go.transform().SetPosition({0, -0.05f, 0});
    return go;
  }
  b2World& world() { return engine().module<PhysicsWorld>().world(); }
};

TEST_F(Contacts, ARestingBodyEntersOnceAndAgainOnlyAfterSeparating) {
  Heard& ballHeard = NewRecord();
  Heard& boardHeard = NewRecord();
  auto& board = Board(boardHeard);
  auto& ball = Ball({0.1f, 0.04f}, ballHeard);
  ball.AddComponent<PullDown>();
  Frames(180);  // 3 s, most of it lying on the board under the pull
  EXPECT_EQ(ballHeard.collisions, 1);
  EXPECT_EQ(boardHeard.collisions, 1);
  EXPECT_EQ(ballHeard.lastOther, "board");
  EXPECT_EQ(boardHeard.lastOther, "ball");
  EXPECT_NEAR(ball.transform().position().y, 0.025f, 0.002f);  // on top, not sunk in

  const Collision& c = ballHeard.last;
  EXPECT_EQ(c.gameObject, &board);
  EXPECT_EQ(c.collider, board.GetComponent<Collider>());
  EXPECT_EQ(c.ownCollider, ball.GetComponent<Collider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_NEAR(c.normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.normal.y, 1, 1e-4f);  // from the board towards the ball
  EXPECT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.point.x, 0.1f, 0.01f);
  EXPECT_NEAR(c.point.y, 0.0f, 0.005f);
  EXPECT_LT(c.relativeVelocity.y, 0);  // the ball was coming down
  EXPECT_NEAR(boardHeard.last.normal.y, -1, 1e-4f);
  EXPECT_EQ(boardHeard.last.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_FLOAT_EQ(boardHeard.last.relativeVelocity.y, -c.relativeVelocity.y);

  ball.transform().SetPosition({0.1f, 1, 0});  // away: the pair separates
  Frames(3);
  ball.transform().SetPosition({0.1f, 0.02f, 0});
  Frames(3);
  EXPECT_EQ(ballHeard.collisions, 2);
  EXPECT_EQ(boardHeard.collisions, 2);
}

TEST_F(Contacts, ATriggerIsEnteredOnceBothSidesHearTheOtherAndNothingBounces) {
  Heard& ballHeard = NewRecord();
  Heard& lineHeard = NewRecord();
  auto& line = Board(lineHeard, nullptr, true);
  line.SetName("endLine");
  auto& ball = Ball({0, 0.2f}, ballHeard);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({0, -0.5f});
  Frames(90);  // through the line and out below it
  EXPECT_EQ(ballHeard.triggers, 1);
  EXPECT_EQ(lineHeard.triggers, 1);
  EXPECT_EQ(ballHeard.collisions + lineHeard.collisions, 0);
  EXPECT_EQ(ballHeard.lastOther, "endLine");
  EXPECT_EQ(lineHeard.lastOther, "ball");
  EXPECT_NEAR(rb.velocity().y, -0.5f, 1e-6f);
  EXPECT_LT(ball.transform().position().y, -0.3f);
}

struct BounceCase {
  float threshold;  // game units per second
  float speed;      // approach speed
  bool bounces;
};

class Bounce : public Contacts, public ::testing::WithParamInterface<BounceCase> {};

// The threshold is in game units: Box2D's own default (1 m/s) is 0.1 here, so the 0.3 rows
// fail if the threshold is not scaled.
TEST_P(Bounce, OnlyAboveTheThreshold) {
  const BounceCase& c = GetParam();
  Heard& ballHeard = NewRecord();
  Heard& boardHeard = NewRecord();
  auto springy = std::make_shared<PhysicsMaterial>();
  springy->bounciness = 1;
  Board(boardHeard, springy);
  auto& ball = Ball({0, 0.03f}, ballHeard);
  auto& rb = *ball.GetComponent<Rigidbody>();
  Physics::SetBounceThreshold(c.threshold);  // after the shapes exist: they follow
  EXPECT_FLOAT_EQ(Physics::bounceThreshold(), c.threshold);
  rb.SetVelocity({0, -c.speed});
  Frames(61);
  EXPECT_EQ(ballHeard.collisions, 1);
  if (c.bounces) {
    EXPECT_NEAR(rb.velocity().y, c.speed, 0.02f * c.speed);
  } else {
    EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.025f, 0.002f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Bounce,
                         ::testing::Values(BounceCase{0.1f, 0.08f, false}, BounceCase{0.1f, 0.15f, true},
                                           BounceCase{0.3f, 0.2f, false}, BounceCase{0.3f, 0.4f, true}));

enum class Act { DestroySelf, DestroyOtherAtOnce, SwitchSelfOff };

// Does something drastic the moment it touches anything.
struct Drastic : Component {
  Act act;
  explicit Drastic(Act a) : act(a) {}
  void OnCollisionEnter(const Collision& c) override {
    switch (act) {
      case Act::DestroySelf: gameObject().scene().Destroy(gameObject()); break;
      case Act::DestroyOtherAtOnce: gameObject().scene().DestroyImmediate(*c.gameObject); break;
      case Act::SwitchSelfOff: gameObject().SetActive(false); break;
    }
  }
};

class Drastic_ : public Contacts, public ::testing::WithParamInterface<Act> {};

// The ball's hook runs first (it was created first in this world's contact); what it does
// decides whether the board still hears of the contact, and nothing may crash.
TEST_P(Drastic_, HooksMayDestroyOrSwitchOffEitherSide) {
  Heard& boardHeard = NewRecord();
  Heard& ballHeard = NewRecord();
  auto& ball = Ball({0, 0.03f}, ballHeard);
  ball.AddComponent<Drastic>(GetParam());
  auto& board = Board(boardHeard);
  auto boardHandle = board.handle();
  auto ballHandle = ball.handle();
  ball.GetComponent<Rigidbody>()->SetVelocity({0, -0.5f});
  Frames(10);
  EXPECT_EQ(ballHeard.collisions, 1);
  switch (GetParam()) {
    case Act::DestroySelf:
      EXPECT_FALSE(ballHandle);
      EXPECT_EQ(boardHeard.collisions, 1);  // the ball was still there when the board heard
      EXPECT_EQ(world().GetBodyCount(), 1);
      break;
    case Act::DestroyOtherAtOnce:
      EXPECT_FALSE(boardHandle);
      EXPECT_EQ(world().GetBodyCount(), 1);
      break;
    case Act::SwitchSelfOff:
      EXPECT_FALSE(ball.activeSelf());
      EXPECT_EQ(boardHeard.collisions, 1);
      EXPECT_EQ(world().GetBodyCount(), 2);
      break;
  }
  Frames(10);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drastic_, ::testing::Values(Act::DestroySelf, Act::DestroyOtherAtOnce, Act::SwitchSelfOff));

TEST_F(Contacts, ASceneLoadTakesTheBodiesWithItsObjects) {
  SceneRegistry::Register("PhysicsTestEmpty", [](Scene&) {});
  Heard& heard = NewRecord();
  Board(heard);
  Ball({0, 1}, heard);
  auto& kept = scene().CreateObject("kept");
  kept.AddComponent<CircleCollider>();
  scene().DontDestroyOnLoad(kept);
  EXPECT_EQ(world().GetBodyCount(), 3);
  engine().LoadScene("PhysicsTestEmpty");
  Frames(1);
  EXPECT_EQ(world().GetBodyCount(), 1);
  Frames(5);
}

// A shape joins the nearest rigidbody at or above it, whichever was added first, and stands
// alone again when the rigidbody goes.
TEST_F(Contacts, ShapesJoinTheNearestRigidbodyAndScaleWithTheirObject) {
  auto& body = scene().CreateObject("body");
  body.transform().SetPosition({1, 0, 0});
  body.transform().SetLocalScale({2, 2, 1});
  auto& own = body.AddComponent<CircleCollider>(0.5f);
  auto& child = scene().CreateObject("child", &body.transform());
  child.transform().SetLocalPosition({0.25f, 0, 0});
  auto& box = child.AddComponent<BoxCollider>(Vec2{0.1f, 0.1f});
  EXPECT_EQ(world().GetBodyCount(), 2);  // two static shapes so far

  auto& rb = body.AddComponent<Rigidbody>();
  EXPECT_EQ(world().GetBodyCount(), 1);
  EXPECT_EQ(own.attachedRigidbody(), &rb);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_EQ(own.fixture()->GetBody(), rb.body());
  EXPECT_FLOAT_EQ(own.fixture()->GetShape()->m_radius, 0.5f * 2 * 10);  // lossy scale, then Box2D's units
  b2AABB aabb = box.fixture()->GetAABB(0);
  EXPECT_NEAR(aabb.GetCenter().x, (1 + 0.5f) * 10, 1e-3f);  // child at 0.25 x scale 2 from the body
  EXPECT_NEAR(aabb.GetExtents().x, 0.1f * 10 + b2_polygonRadius, 1e-3f);

  body.transform().SetLocalScale({3, 3, 1});
  Frames(3);  // the first frame has no time, so this holds one step
  EXPECT_FLOAT_EQ(own.fixture()->GetShape()->m_radius, 0.5f * 3 * 10);
  EXPECT_NEAR(rb.body()->GetMass(), 1, 1e-6f);

  scene().Destroy(rb);
  Frames(1);
  EXPECT_EQ(own.attachedRigidbody(), nullptr);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_EQ(world().GetBodyCount(), 2);
  EXPECT_EQ(own.fixture()->GetBody()->GetType(), b2_staticBody);
}

}  // namespace
}  // namespace plat
