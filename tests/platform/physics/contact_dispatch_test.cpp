// A contact reaches the components its object had when the contact is delivered: one that a
// contact hook adds hears the next contact, not this one.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

int gLateHeard = 0;  // contacts heard by components added during a contact

struct LateListener : Component {
  void OnCollisionEnter(const Collision&) override { ++gLateHeard; }
};

struct AddsListenerOnContact : Component {
  void OnCollisionEnter(const Collision&) override { gameObject().AddComponent<LateListener>(); }
};

class ContactDispatch : public testkit::EngineTest {};

TEST_F(ContactDispatch, AComponentAddedByAContactHookDoesNotHearThatContact) {
  gLateHeard = 0;
  auto& ball = scene().CreateObject("ball");
  ball.transform().SetLocalScale({0.05f, 0.05f, 1});
  ball.transform().SetPosition({0, 0.1f, 0});
  ball.AddComponent<Rigidbody>().SetVelocity({0, -2});
  ball.AddComponent<CircleCollider>(0.5f);
  ball.AddComponent<AddsListenerOnContact>();
  auto& board = scene().CreateObject("board");
  board.AddComponent<BoxCollider>(Vec2{1, 0.1f});
  board.transform().SetPosition({0, -0.05f, 0});
  for (int i = 0; i < 30 && ball.GetComponents<LateListener>().empty(); ++i) Frames(1);
  ASSERT_EQ(ball.GetComponents<LateListener>().size(), 1u) << "the ball never touched the board";
  EXPECT_EQ(gLateHeard, 0);
}

}  // namespace
}  // namespace plat
