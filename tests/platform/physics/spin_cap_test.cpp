// The spin cap holds in both directions: the ball's pull at the world origin spins a ball right
// of the origin counter-clockwise and a ball left of it clockwise, and either way the spin stops
// at the cap (7 rad/s by default), reached in the first step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

constexpr float kDefaultCap = 7.0f * 57.29578f;  // degrees per second

struct PullAtOrigin : Component {
  void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForceAtPosition({0, -0.8f}, {0, 0}); }
};

class SpinCap : public testkit::EngineTest {};

TEST_F(SpinCap, HoldsForBallsOnEitherSideOfTheOrigin) {
  struct Case {
    const char* side;
    float x;
    float sign;  // the direction the pull turns it: counter-clockwise is positive
  };
  for (Case c : {Case{"right", 2.0f, 1.0f}, Case{"left", -2.0f, -1.0f}}) {
    auto& ball = scene().CreateObject("ball");
    ball.transform().SetLocalScale({0.05f, 0.05f, 1});
    ball.transform().SetPosition({c.x, 1, 0});
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetBullet(true);
    ball.AddComponent<CircleCollider>(0.5f);
    ball.AddComponent<PullAtOrigin>();
    ASSERT_FLOAT_EQ(rb.maxAngularVelocity(), kDefaultCap);

    float fastest = 0;
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      fastest = std::max(fastest, std::fabs(rb.angularVelocity()));
      if (rb.angularVelocity() != 0) {
        EXPECT_EQ(std::copysign(1.0f, rb.angularVelocity()), c.sign) << c.side;
      }
    }
    EXPECT_NEAR(fastest, kDefaultCap, 0.01f) << c.side << ": up to the cap, never past it";
    EXPECT_NEAR(rb.angularVelocity(), c.sign * kDefaultCap, 0.01f) << c.side << ": held at the cap";
    scene().DestroyImmediate(ball);
  }
}

}  // namespace
}  // namespace plat
