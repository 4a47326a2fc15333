/*
 * Checks tween timing, easing, looping and lifetime by running a known number of frames and
 * comparing the animated value with one worked out by hand. A tween comes from a getter, a setter,
 * an end value and a duration, or from a helper such as LocalMoveTo, and Frames advances the clock
 * that moves it. Callbacks and setters capture locals by reference, so those locals have to
 * outlive the last frame in which the tween runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/time.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/object_tweens.h"
#include "tween_fixture.h"

namespace plat {
namespace {

using testkit::LogRecorder;
using testkit::TweenTest;

// Absorbs the rounding of summed frame times part-way through a tween; where a tween has finished,
// the tests can compare exactly.
constexpr float kNear = 1e-5f;

// Looks at frames 30, 59 and 60: x is 30/60 = 0.5 half-way, the tween is still active after 59,
// and frame 60 both writes the end value and calls OnComplete. Five more frames show that the
// callback does not repeat.
TEST_F(TweenTest, OneSecondLinearMoveIsHalfWayAfterThirtyFramesAndEndsOnFrameSixty) {
  auto& go = scene().CreateObject("root");
  int completions = 0, completedOnFrame = -1;
  Tween t = LocalMoveTo(go.transform(), {1, 0, 0}, 1.0f).OnComplete([&] {
    ++completions;
    completedOnFrame = Time::frameCount();
  });
  Frames(30);
  EXPECT_NEAR(go.transform().localPosition().x, 0.5f, kNear);
  Frames(29);
  EXPECT_TRUE(t.active());
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(go.transform().localPosition(), Vec3(1, 0, 0));  // the end value exactly, not 0.99999
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOnFrame, 60);
  EXPECT_FALSE(t.active());
  EXPECT_TRUE(t.completed());
  Frames(5);
  EXPECT_EQ(completions, 1);
}

// Made in Update of frame N, a tween's first step is frame N + 1's whole deltaTime.
struct StartsTweenInUpdate : Component {
  float value = 0;
  int madeOnFrame = -1;
  void Update() override {
    if (madeOnFrame >= 0) return;
    madeOnFrame = Time::frameCount();
    // The getter and setter hold a bare this, so the link has to end the tween when the component
    // goes.
    Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f).SetLink(handle());
  }
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesOnTheNext) {
  auto& c = scene().CreateObject("c").AddComponent<StartsTweenInUpdate>();
  Frames(1);  // Start, then Update makes the tween
  EXPECT_EQ(c.value, 0);
  Frames(1);
  EXPECT_NEAR(c.value, 1.0f / 60, kNear);
}

TEST_F(TweenTest, EasedTweensReadTheirCurveAtKnownFrames) {
  struct Case {
    Ease ease;
    int frame;
    float expected;
  };
  // Frame 30 of 60 is 0.5 of the duration, so OutQuad gives 1 - (1 - 0.5)^2 = 0.75 and InQuad
  // gives 0.5^2 = 0.25.
  const Case cases[] = {
      {Ease::Linear, 15, 0.25f},
      {Ease::OutExpo, 30, 0.96875f},  // 1 - 2^(-10 * 0.5)
      {Ease::OutExpo, 6, 0.5f},       // 1 - 2^(-10 * 0.1)
      {Ease::OutQuad, 30, 0.75f},
      {Ease::InQuad, 30, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    float v = 0;
    Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).SetEase(c.ease);
    Frames(c.frame);
    EXPECT_NEAR(v, c.expected, kNear);
    // No case runs its full 60 frames, so the tween is still active here. Without the kill, the
    // next pass would step it through a reference to a v that no longer exists.
    t.Kill();
  }
}

TEST_F(TweenTest, NewTweensTakeTheDefaultEaseAtCreation) {
  Tweens::SetDefaultEase(Ease::OutExpo);
  Tween a = Tweens::DelayedCall(1, nullptr);
  Tweens::SetDefaultEase(Ease::InQuad);
  Tween b = Tweens::DelayedCall(1, nullptr);
  EXPECT_EQ(a.ease(), Ease::OutExpo);
  EXPECT_EQ(b.ease(), Ease::InQuad);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  auto& go = scene().CreateObject("a");
  Tween t = LocalMoveTo(go.transform(), {2, 0, 0}, 0.5f).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(go.transform().localPosition().x, 0);  // waiting: untouched
  go.transform().SetLocalPosition({1, 0, 0});      // moved by something else during the delay
  // 15 frames use up the rest of the 30-frame delay and 15 more are half of the 30-frame move, so
  // x is 1 + (2 - 1) * 0.5 = 1.5. A start value read at creation would give 1.
  Frames(15 + 15);
  EXPECT_NEAR(go.transform().localPosition().x, 1.5f, kNear);  // half-way from 1, not from 0
  Frames(15);
  EXPECT_EQ(go.transform().localPosition().x, 2);
  EXPECT_TRUE(t.completed());
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    LoopType type;
    float at45, atEnd;  // 0.5 s cycles from 0 to 1, two of them
  };
  // A cycle is 30 frames, so frame 45 reads 0.5 in both modes and cannot tell them apart. Frame 39
  // can: it is 0.15 / 0.5 = 0.3 into the second cycle, which is 0.3 for Restart and 1 - 0.3 = 0.7
  // for Yoyo. OnComplete runs once for the whole tween, not per cycle.
  for (const Case& c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Yoyo, 0.5f, 0.0f}}) {
    float v = 0;
    int completions = 0;
    Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f)
                  .SetLoops(2, c.type)
                  .OnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(v, 0.5f, kNear);
    Frames(24);  // frame 39: second cycle, 0.15 s in
    EXPECT_NEAR(v, c.type == LoopType::Restart ? 0.3f : 0.7f, kNear);
    Frames(6);
    EXPECT_NEAR(v, c.at45, kNear);
    Frames(15);
    EXPECT_EQ(v, c.atEnd);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompletesAtTheEndOfItsCycle) {
  float v = 0;
  bool completed = false;
  Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f)
                .SetLoops(-1)
                .OnComplete([&] { completed = true; });
  Frames(600);
  EXPECT_TRUE(t.active());
  EXPECT_FALSE(completed);
  // With no last cycle to jump to, Complete settles on the end value of a cycle, 1, and still
  // calls OnComplete.
  t.Complete();
  EXPECT_EQ(v, 1);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  Tweens::To<float>([&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.0f, 1.0f);
  Tweens::To<float>([&] { return unscaled; }, [&](const float& x) { unscaled = x; }, 1.0f, 1.0f).SetUnscaledTime();
  Time::SetTimeScale(0);
  Frames(30);
  // No frame runs after this, so the checks see the values left by the 30 stopped frames.
  Time::SetTimeScale(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, kNear);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b");
  int completedA = 0, completedB = 0;
  Tween ta = LocalMoveTo(a.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completedA; });
  Tween tb = LocalMoveTo(b.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completedB; });
  Frames(30);
  ta.Kill();
  tb.Kill(true);
  // Runs past the 1 s end of both moves, so a tween that had survived its kill would show in the
  // position or the count.
  Frames(60);
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, kNear);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(b.transform().localPosition().x, 1);
  EXPECT_EQ(completedB, 1);
  EXPECT_FALSE(ta.active());
  EXPECT_FALSE(tb.active());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatTargetOnly) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b");
  auto& sprite = a.AddComponent<SpriteRenderer>();
  Tween move = MoveTo(a.transform(), {1, 1, 0}, 1);
  Tween scale = ScaleTo(a.transform(), {2, 2, 1}, 1);
  Tween fade = FadeTo(sprite, 0, 1);
  Tween other = MoveTo(b.transform(), {1, 1, 0}, 1);
  Frames(15);
  EXPECT_TRUE(Tweens::IsTweening(&a.transform()));
  EXPECT_EQ(Tweens::Kill(&a.transform()), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a.transform()));
  Vec3 stoppedAt = a.transform().position();
  Frames(15);
  EXPECT_EQ(a.transform().position(), stoppedAt);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(scale.active());
  EXPECT_TRUE(fade.active());  // the sprite is a target of its own
  EXPECT_NEAR(sprite.color.a, 0.5f, kNear);
  EXPECT_TRUE(other.active());
  EXPECT_NEAR(b.transform().position().x, 0.5f, kNear);
  // Null matches no tween; it is not a wildcard, although fade and other are still running.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, TweensOfADestroyedObjectOrComponentStopQuietly) {
  auto& go = scene().CreateObject("doomed");
  auto& sprite = go.AddComponent<SpriteRenderer>();
  auto& keeper = scene().CreateObject("keeper");
  auto& rect = keeper.AddComponent<ScreenRect>();
  auto& group = keeper.AddComponent<ScreenGroup>();
  bool anyCompleted = false;
  auto mark = [&] { anyCompleted = true; };
  Tween move = MoveTo(go.transform(), {5, 0, 0}, 1).OnComplete(mark);
  Tween color = ColorTo(sprite, Color::Black(), 1).OnComplete(mark);
  Tween field = FieldTo(rect, &ScreenRect::anchoredPosition, {100, 0}, 1).OnComplete(mark);
  Tween alpha = FieldTo(group, &ScreenGroup::alpha, 0, 1);
  Frames(10);
  scene().Destroy(go);
  // Only the component goes here. Its object and the group beside it live on, so the field tween
  // has to stop while the alpha tween on the same object continues.
  scene().Destroy(rect);
  Frames(60);  // under ASan a write through a dead object would fail here
  EXPECT_FALSE(anyCompleted);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(color.active());
  EXPECT_FALSE(field.active());
  EXPECT_TRUE(alpha.completed());  // the group on the surviving object ran to its end
  EXPECT_EQ(group.alpha, 0);
}

TEST_F(TweenTest, GenericTweenLinkedToAHandleDiesWithIt) {
  auto& go = scene().CreateObject("owner");
  Color drawn = Color::White();
  int writes = 0;
  Tween t = Tweens::To<Color>([&] { return drawn; }, [&](const Color& c) { drawn = c, ++writes; }, Color::Clear(), 1)
                .SetTarget(&go)
                .SetLink(go.handle());
  Frames(5);
  EXPECT_EQ(writes, 5);
  scene().Destroy(go);
  Frames(5);
  EXPECT_EQ(writes, 5);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  float first = 0, second = 0, victim = 0;
  int secondStartedOnFrame = -1;
  Tween victimTween = Tweens::To<float>([&] { return victim; }, [&](const float& x) { victim = x; }, 1, 2);
  // Completes on frame 30 while tweens are being stepped, so the callback ends one tween and adds
  // another in the middle of that work.
  Tweens::To<float>([&] { return first; }, [&](const float& x) { first = x; }, 1, 0.5f).OnComplete([&] {
    victimTween.Kill();
    secondStartedOnFrame = Time::frameCount();
    Tweens::To<float>([&] { return second; }, [&](const float& x) { second = x; }, 1, 0.5f);
  });
  Frames(30);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(secondStartedOnFrame, 30);
  EXPECT_EQ(second, 0);  // made during frame 30: moves from frame 31 on
  // Read rather than computed, so the test does not depend on whether the victim had already moved
  // on frame 30 when it was killed.
  float victimAtKill = victim;
  Frames(15);
  EXPECT_NEAR(second, 0.5f, kNear);
  EXPECT_EQ(victim, victimAtKill);
}

TEST_F(TweenTest, TweenThatKillsItselfInOnUpdateStopsThere) {
  float v = 0;
  int updates = 0;
  Tween t;
  // t is declared beforehand so that the callback can capture it; by the first frame that calls
  // it, t refers to this tween.
  t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1, 1).OnUpdate([&] {
    if (++updates == 3) t.Kill();
  });
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  LogRecorder log;
  const LogLevel at = LogLevel::Exception;
  float other = 0;
  Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
  Tweens::To<float>([&] { return other; }, [&](const float& x) { other = x; }, 1, 0.2f);
  // The throw comes on frame 6 (0.1 s) and the other tween ends on frame 12 (0.2 s), so reaching 1
  // shows that tweens kept stepping after the exception.
  Frames(12);
  EXPECT_TRUE(log.Has(at, "boom"));
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, SettingsAfterTheStartAreRefusedWithAWarning) {
  LogRecorder log;
  const LogLevel at = LogLevel::Warning;
  float v = 0;
  Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1, 1);
  Frames(2);
  t.SetDelay(5);
  EXPECT_TRUE(log.Has(at, "SetDelay has no effect"));
  // 2 + 58 = 60 frames finish the 1 s tween, which a 5 s delay would have prevented.
  Frames(58);
  EXPECT_TRUE(t.completed());
}

TEST_F(TweenTest, DelayedCallRunsOnTheFrameItsTimeIsReached) {
  int calledOnFrame = -1;
  Tweens::DelayedCall(0.5f, [&] { calledOnFrame = Time::frameCount(); });
  // Ten frames more than needed: a late call, or a repeat within them, would leave a number other
  // than 30.
  Frames(40);
  EXPECT_EQ(calledOnFrame, 30);
}

}  // namespace
}  // namespace plat
