/*
 * Steps an Animator through a small JSON controller and checks what it leaves on its object: state
 * name, sprite, scale and colour. The fixture parses the board and fills in its sprites, then each
 * test hands the controller over with SetController before it sets parameters. Step moves the
 * animator by an exact time, while Frames runs whole engine frames. The later tests feed the
 * parser broken JSON and load controllers from a packaged folder. Refused parameters and failed
 * loads are caught through a log subscription.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/effects/animator.h"
#include "platform/render/sprite_renderer.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// A bounce board: idle loops two frames; "hit" pops the scale and dims, then returns by itself;
// the "open" bool holds it in a third look.
constexpr const char* kBoard = R"({
  "parameters": {"hit": "trigger", "open": "bool"},
  "sprites": ["Sprites/idle0", "Sprites/idle1", "Sprites/hit", "Sprites/open"],
  "states": [
    {"name": "idle", "frames": [0, 1], "fps": 10},
    {"name": "hit", "frames": [2], "loop": false, "length": 0.3,
     "scale": [[0, 1, 1], [0.1, 1.4, 0.6], [0.3, 1, 1]],
     "color": [[0, 1, 1, 1, 1], [0.3, 1, 1, 1, 0.4]],
     "next": "idle"},
    {"name": "open", "frames": [3]}
  ],
  "transitions": [
    {"from": "any", "to": "hit", "trigger": "hit"},
    {"from": "idle", "to": "open", "bool": "open", "value": true},
    {"from": "open", "to": "idle", "bool": "open", "value": false}
  ]
})";

// Each test gets its own freshly parsed controller, which is not yet attached to the animator.
// That lets a test look at the very moment of attaching.
class AnimatorTest : public testkit::EngineTest {
 protected:
  AnimatorTest() {
    auto& go = scene().CreateObject("board");
    renderer = &go.AddComponent<SpriteRenderer>();
    animator = &go.AddComponent<Animator>();
    std::string error;
    controller = AnimatorController::Parse(kBoard, "Anim/board", &error);
    EXPECT_TRUE(controller) << error;
    // Sprites without textures are enough to see which frame shows.
    for (AnimatorState& s : controller->states)
      for (std::size_t i = 0; i < s.framePaths.size(); ++i) s.frames.push_back(sprite(s.framePaths[i]));
  }
  // Hands out one Sprite object per path, made the first time the path is asked for. The
  // controller's frames and the expectations share these objects, so comparing pointers tells
  // which frame shows. The reference into the map matters: assigning through it stores the new
  // sprite for later calls.
  SpritePtr sprite(const std::string& path) {
    auto& s = sprites[path];
    if (!s) s = std::make_shared<Sprite>();
    return s;
  }
  std::map<std::string, SpritePtr> sprites;
  std::shared_ptr<AnimatorController> controller;
  SpriteRenderer* renderer;
  Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsItsFrames) {
  ASSERT_TRUE(animator->SetController(controller));
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_EQ(renderer->sprite, sprite("Sprites/idle0")) << "the pose applies at once";
  // At 10 fps a frame lasts 0.1 s, so the two-frame loop takes 0.2 s and the third entry is idle0
  // again. Each round looks before it steps: entry 0 is the pose at time 0.
  const char* expected[] = {"Sprites/idle0", "Sprites/idle1", "Sprites/idle0", "Sprites/idle1"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(renderer->sprite, sprite(expected[i])) << "0.1 s step " << i;
    animator->Step(0.1f);
  }
}

TEST_F(AnimatorTest, TriggerSwitchesStateAndTheStateReturnsAfterItsExitTime) {
  ASSERT_TRUE(animator->SetController(controller));
  animator->SetTrigger("hit");
  Frames(1);  // the animator steps after Update: the trigger shows this frame
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  EXPECT_EQ(renderer->sprite, sprite("Sprites/hit"));

  animator->Step(0.05f);  // halfway up the first scale key
  // The step covers 0.05 of the 0.1 s between the first two keys, so x is 1 + 0.5 * 0.4 = 1.2 and
  // y is 1 - 0.5 * 0.4 = 0.8.
  EXPECT_NEAR(animator->transform().localScale().x, 1.2f, 1e-4);
  EXPECT_NEAR(animator->transform().localScale().y, 0.8f, 1e-4);
  // Colour has its own keys: alpha falls from 1 to 0.4 over the full 0.3 s, which gives 0.9 here.
  EXPECT_NEAR(renderer->color.a, 1 - 0.6f * 0.05f / 0.3f, 1e-4);
  // 0.25 s in total, still short of the state's length of 0.3 s.
  animator->Step(0.2f);
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  animator->Step(0.07f);  // 0.32 s: past the end, 0.02 s carried into idle
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_NEAR(animator->stateTime(), 0.02f, 1e-4);
  EXPECT_EQ(renderer->sprite, sprite("Sprites/idle0"));

  animator->SetTrigger("hit");
  animator->Step(0.01f);
  animator->SetTrigger("hit");  // from any state back into itself: restarts it
  animator->Step(0.01f);
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  // A step that takes a trigger leaves the entered state at time 0; its own 0.01 s is not added.
  EXPECT_NEAR(animator->stateTime(), 0, 1e-6);
  animator->Step(0.01f);
  // A trigger still set would restart the state again and leave the time at 0.
  EXPECT_NEAR(animator->stateTime(), 0.01f, 1e-6) << "the trigger was used up";
}

TEST_F(AnimatorTest, BoolConditionHoldsAStateWhileTrue) {
  ASSERT_TRUE(animator->SetController(controller));
  animator->SetBool("open", true);
  animator->Step(0.01f);
  EXPECT_EQ(animator->GetCurrentStateName(), "open");
  EXPECT_EQ(renderer->sprite, sprite("Sprites/open"));
  // A full second passes without a change, since the only way from "open" to "idle" is the bool
  // turning false.
  animator->Step(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "open");
  animator->SetBool("open", false);
  animator->Step(0.01f);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimatorTest, AStateLongAtRestStillHearsEveryParameterChange) {
  ASSERT_TRUE(animator->SetController(controller));
  animator->SetBool("open", true);
  animator->Step(0.01f);
  ASSERT_EQ(animator->GetCurrentStateName(), "open");
  // Five seconds at rest. An animator that skips work while its pose stands still must still
  // notice the parameter changes below.
  for (int i = 0; i < 50; ++i) animator->Step(0.1f);  // "open" shows one frame, nothing changes
  animator->SetTrigger("hit");
  animator->ResetTrigger("hit");
  animator->Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "open") << "a trigger taken back before the step does nothing";
  animator->SetBool("open", true);  // set again to what it was: still no way out
  animator->Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "open");
  // "open" has no transition of its own to "hit"; the one from "any" applies here.
  animator->SetTrigger("hit");
  animator->Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  EXPECT_EQ(renderer->sprite, sprite("Sprites/hit"));
}

TEST_F(AnimatorTest, UnknownParametersAreRefusedWithAWarning) {
  ASSERT_TRUE(animator->SetController(controller));
  std::vector<std::string> warnings;
  // The callback writes to a local vector, so it has to be unsubscribed before the test returns.
  int id = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Warning) warnings.push_back(m);
  });
  animator->SetTrigger("hitt");
  animator->SetBool("hit", true);  // a trigger, not a bool
  Log::Unsubscribe(id);
  // Stops the test here if a warning is absent, because the next line indexes the vector.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"hitt\""), std::string::npos) << warnings[0];
  // "hit" does exist as a trigger, so this step shows that the refused SetBool did not fire it.
  animator->Step(0.01f);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
}

// Each message names the controller, then the path to the bad element, then the problem. Parse
// returns null and puts the text in the error string.
TEST(AnimatorControllerParse, BadDataGivesTheWhereAndTheWhat) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // A state's "next" is checked as a transition, which is why a bad one is reported under
  // transitions[0] although that JSON lists no transitions. A number in "frames" is an index into
  // "sprites"; without that list even 2 is out of range.
  const Case cases[] = {
      {R"({"states": [ {"name": "a"} )", "Anim/x: not valid JSON: parse error at line 1"},
      {R"({"states": []})", "Anim/x: no states"},
      {R"({"states": [{"frames": ["s"]}]})", "Anim/x: states[0]: \"name\" is missing"},
      {R"({"states": [{"name": "a", "frams": ["s"]}]})", "Anim/x: states[0].frams: unknown key"},
      {R"({"states": [{"name": "a", "frames": [2]}]})",
       "Anim/x: states[0].frames[0]: sprite index 2 is outside the 0 sprites listed"},
      {R"({"states": [{"name": "a", "fps": "fast"}]})", "Anim/x: states[0].fps: must be a number"},
      {R"({"states": [{"name": "a", "scale": [[0, 1]]}]})", "Anim/x: states[0].scale[0]: a key is [seconds, then 2 to 3 numbers]"},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "Anim/x: states[1]: a second state named \"a\""},
      {R"({"states": [{"name": "a", "next": "b"}]})", "Anim/x: transitions[0]: to \"b\" is not a state"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "trigger": "go"}]})",
       "Anim/x: transitions[0]: \"go\" is not a trigger parameter"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
       "Anim/x: transitions[0]: needs a trigger, a bool or an exitTime"},
      {R"({"parameters": {"go": "int"}, "states": [{"name": "a"}]})", "Anim/x: parameters.go: must be \"trigger\" or \"bool\""},
      {R"([1, 2])", "Anim/x: must be an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.json, "Anim/x", &error), nullptr) << c.json;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error << "\nwanted: " << c.expected;
  }
}

class AnimatorResourceTest : public testkit::EngineTest {
 protected:
  testkit::PackagedFolder dir;
};

TEST_F(AnimatorResourceTest, LoadsAPackagedControllerWithItsSpritesAndRefusesABrokenOne) {
  testkit::WritePng(dir / "Sprites/a.png", 20, 10, 0xFF0000FF);
  testkit::WritePng(dir / "Sprites/b.png", 20, 10, 0x00FF00FF);
  // Frames are given by path here instead of by index, so no "sprites" list is needed.
  dir.Write("Anim/blink.json", R"({"pixelsPerUnit": 10, "states": [{"name": "on", "frames": ["Sprites/a", "Sprites/b"], "fps": 2}]})");
  dir.Write("Anim/broken.json", R"({"states": [{"name": "on", "frames": [7]}]})");
  auto& go = scene().CreateObject("lamp");
  auto& sr = go.AddComponent<SpriteRenderer>();
  auto& animator = go.AddComponent<Animator>();

  std::vector<std::string> errors;
  int id = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  // Both failures return false and log one error each: the first for bad content, the second for a
  // name with no file behind it.
  EXPECT_FALSE(animator.Load("Anim/broken"));
  EXPECT_FALSE(animator.Load("Anim/missing"));
  Log::Unsubscribe(id);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Anim/broken: states[0].frames[0]: sprite index 7"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Anim/missing"), std::string::npos) << errors[1];
  EXPECT_EQ(animator.GetCurrentStateName(), "");
  Frames(2);  // an animator without a controller does nothing

  ASSERT_TRUE(animator.Load("Anim/blink"));
  ASSERT_TRUE(sr.sprite && sr.sprite->texture);
  EXPECT_FLOAT_EQ(sr.boundsSize().x, 2) << "20 px at 10 pixels per unit";
  // Holding the pointer keeps the first sprite alive, so a different sprite cannot turn up at the
  // same address and compare equal.
  SpritePtr first = sr.sprite;
  // 0.5 s is 30 frames at 60 per second; the extra one gets clear of the boundary.
  Frames(31);  // 0.5 s at 2 frames per second: the second frame
  EXPECT_NE(sr.sprite, first);
  EXPECT_TRUE(sr.sprite && sr.sprite->texture);
}

}  // namespace
}  // namespace plat
