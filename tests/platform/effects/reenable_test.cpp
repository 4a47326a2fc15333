// Effects switched on again start over: a particle system that plays on awake plays from its
// start, an animator returns to its default state with its parameters reset.
#include <gtest/gtest.h>

#include <memory>

#include "platform/effects/animator.h"
#include "platform/effects/animator_controller.h"
#include "platform/effects/particle_system.h"
#include "platform/scene/game_object.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

class Reenable : public testkit::EngineTest {};

TEST_F(Reenable, AOneShotBurstPlaysAgainEachTimeItsObjectIsSwitchedOn) {
  auto& go = scene().CreateObject("burst");
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.loop = false;
  ps.duration = 0.2f;
  ps.rateOverTime = 0;
  ps.startLifetime = 0.1f;
  ps.bursts = {ParticleBurst{0, 5, 1, 0.01f}};
  Frames(2);
  EXPECT_EQ(ps.particleCount(), 5);
  Frames(30);  // the burst and its cycle are over
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 0);
  go.SetActive(false);
  go.SetActive(true);
  Frames(2);
  EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(Reenable, AnAnimatorSwitchedOnAgainIsBackInItsDefaultState) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->source = "test";
  ctl->parameters = {{"hit", AnimatorParameterType::Trigger, false}, {"idle", AnimatorParameterType::Bool, false}};
  AnimatorState rest, hit;
  rest.name = "rest";
  rest.length = 1;
  hit.name = "hit";
  hit.length = 5;
  hit.loop = false;
  ctl->states = {rest, hit};
  AnimatorTransition t;
  t.to = "hit";
  t.trigger = "hit";
  ctl->transitions = {t};
  auto& go = scene().CreateObject("board");
  auto& anim = go.AddComponent<Animator>();
  ASSERT_TRUE(anim.SetController(ctl));
  anim.SetTrigger("hit");
  anim.SetBool("idle", true);
  Frames(2);
  ASSERT_EQ(anim.GetCurrentStateName(), "hit");
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(anim.GetCurrentStateName(), "rest");
  EXPECT_FALSE(anim.GetBool("idle"));
}

}  // namespace
}  // namespace plat
