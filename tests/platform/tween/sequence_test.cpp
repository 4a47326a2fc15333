/*
 * Checks how a Sequence places tweens, intervals, callbacks and other sequences on one timeline,
 * and what loops, delays, kills and refusals do to it. A test builds the sequence through chained
 * calls, advances time with Frames, then compares the recorded "what@frame" events and the tweened
 * variables. The expected numbers come from 60 frames a second, so 0.5 s ends on frame 30.
 * Building has to finish before the first frame passes, because adding to a sequence that has
 * started has no effect beyond a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/time.h"
#include "platform/scene/scene.h"
#include "platform/tween/object_tweens.h"
#include "tween_fixture.h"

namespace plat {
namespace {

using testkit::LogRecorder;
using testkit::TweenTest;

constexpr float kNear = 1e-5f;

// "what@frame" lines, in the order things happened.
struct Timeline {
  std::vector<std::string> events;
  // The frame is read when the callback runs, not when Mark is called. The callback keeps a
  // pointer to this Timeline, so the Timeline must outlive whatever may still call it.
  std::function<void()> Mark(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

class SequenceTest : public TweenTest {
 protected:
  // Both lambdas hold v by reference, so the variable must live as long as the tween can run.
  Tween Value(float& v, float end, float seconds) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, seconds);
  }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInOrderOnExactFrames) {
  Timeline t;
  float move = 0, scale = 0, last = 0;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(t.Mark("begin"))
      .Append(Value(move, 1, 0.5f).OnComplete(t.Mark("move")))    // 0 .. 0.5
      .Join(Value(scale, 1, 0.25f).OnComplete(t.Mark("scale")))   // 0 .. 0.25, with the move
      .AppendInterval(0.25f)                                      // 0.5 .. 0.75
      .AppendCallback(t.Mark("callback"))                         // 0.75
      .Append(Value(last, 1, 0.5f).OnComplete(t.Mark("last")))    // 0.75 .. 1.25
      .OnComplete(t.Mark("sequence"));
  EXPECT_FLOAT_EQ(s.duration(), 1.25f);
  Frames(30);
  EXPECT_EQ(move, 1);
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(last, 0);  // not begun: its start value is read at 0.75 s
  Frames(15 + 15);
  EXPECT_NEAR(last, 0.5f, kNear);
  Frames(15);
  EXPECT_EQ(t.events, (std::vector<std::string>{"begin@1", "scale@15", "move@30", "callback@45", "last@75", "sequence@75"}));
  EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, InsertPlacesItemsAtTheirTimeAndJoinFollowsTheLastPlaced) {
  Timeline t;
  float a = 0, b = 0, c = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Value(a, 1, 1).OnComplete(t.Mark("a")))                 // 0 .. 1
      .Insert(0.25f, Value(b, 1, 0.25f).OnComplete(t.Mark("b")))  // 0.25 .. 0.5
      .Join(Value(c, 1, 0.5f).OnComplete(t.Mark("c")))             // 0.25 .. 0.75
      .InsertCallback(0.1f, t.Mark("at 0.1"));
  Frames(60);
  // b starts at 0.25 s (frame 15) and takes 15 frames; c joins b's start, not a's, so it ends at
  // 0.75 s, frame 45.
  EXPECT_EQ(t.events, (std::vector<std::string>{"at 0.1@6", "b@30", "c@45", "a@60"}));
  EXPECT_FLOAT_EQ(s.duration(), 1.0f);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfItsTweensCount) {
  Timeline t;
  float v = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Value(v, 1, 0.25f).SetDelay(0.25f).OnComplete(t.Mark("tween"))).AppendCallback(t.Mark("after")).SetDelay(0.5f);
  Frames(60);
  // 0.5 s sequence delay + 0.25 s tween delay + 0.25 s of movement = 1 s, frame 60.
  EXPECT_EQ(t.events, (std::vector<std::string>{"tween@60", "after@60"}));
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensAndCallbacks) {
  Timeline t;
  float a = 0, b = 0;
  Tween ta = Value(a, 1, 0.5f).OnComplete(t.Mark("a"));
  Tween tb = Value(b, 1, 0.5f).OnComplete(t.Mark("b"));
  Sequence s = Tweens::NewSequence();
  s.Append(ta).Append(tb).AppendCallback(t.Mark("callback")).OnComplete(t.Mark("sequence"));
  Frames(15);
  s.Kill();
  Frames(90);
  EXPECT_TRUE(t.events.empty());
  // Killed at frame 15 of 30, a keeps the value it had reached; b had not begun and stays at 0.
  EXPECT_NEAR(a, 0.5f, kNear);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(ta.active());
  EXPECT_FALSE(tb.active());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillCompleteRunsTheRestInOrderAndWritesEndValues) {
  Timeline t;
  float a = 0, b = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Value(a, 1, 0.5f).OnComplete(t.Mark("a")))
      .AppendCallback(t.Mark("callback"))
      .Append(Value(b, 2, 0.5f).OnComplete(t.Mark("b")))
      .OnComplete(t.Mark("sequence"));
  Frames(10);
  s.Kill(true);  // between frames 10 and 11, so frameCount reads 11
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(t.events, (std::vector<std::string>{"a@11", "callback@11", "b@11", "sequence@11"}));
}

TEST_F(SequenceTest, KillByTargetStopsASequenceOrOnlyTheNestedTweensOfThatTarget) {
  auto& camera = scene().CreateObject("camera");
  auto& ball = scene().CreateObject("ball");
  int key = 0;
  Timeline t;
  Sequence tagged = Tweens::NewSequence();
  tagged.AppendInterval(0.5f).AppendCallback(t.Mark("tagged")).SetTarget(&key);
  Sequence mixed = Tweens::NewSequence();
  mixed.Append(MoveTo(camera.transform(), {4, 0, 0}, 0.5f))
      .Join(MoveTo(ball.transform(), {4, 0, 0}, 0.5f))
      .AppendCallback(t.Mark("mixed"));
  Frames(15);
  // The first target belongs to a whole sequence, the second to one tween nested in mixed, so each
  // call counts 1.
  EXPECT_EQ(Tweens::Kill(&key), 1);
  EXPECT_EQ(Tweens::Kill(&camera.transform()), 1);
  Frames(30);
  EXPECT_NEAR(camera.transform().position().x, 2, kNear);  // stopped half-way
  EXPECT_EQ(ball.transform().position().x, 4);            // the rest of the sequence went on
  EXPECT_EQ(t.events, (std::vector<std::string>{"mixed@30"}));
  EXPECT_FALSE(tagged.active());
}

TEST_F(SequenceTest, LoopingSequenceRewindsItsTweensAndFiresCallbacksEachCycle) {
  Timeline t;
  float v = 0;
  std::vector<float> atCycleStart;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback([&] { atCycleStart.push_back(v); })
      .Append(Value(v, 1, 0.5f))
      .AppendCallback(t.Mark("end of cycle"))
      .SetLoops(3)
      .OnComplete(t.Mark("sequence"));
  Frames(40);
  EXPECT_NEAR(v, 10.0f / 30, kNear);  // second cycle, 10 frames in, from 0 again
  Frames(50);
  EXPECT_EQ(v, 1);
  // v is 1 at the end of a cycle, so reading 0 here shows that the rewind comes before the
  // callback at time 0.
  EXPECT_EQ(atCycleStart, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(t.events, (std::vector<std::string>{"end of cycle@30", "end of cycle@60", "end of cycle@90", "sequence@90"}));
}

TEST_F(SequenceTest, SequencesNestAndANestedOneRunsOnItsParentsTime) {
  Timeline t;
  float inner = 0;
  Sequence child = Tweens::NewSequence();
  child.AppendInterval(0.25f).Append(Value(inner, 1, 0.25f)).AppendCallback(t.Mark("child"));
  Sequence parent = Tweens::NewSequence();
  parent.AppendCallback(t.Mark("parent start")).Append(child).AppendCallback(t.Mark("parent end"));
  Frames(30);
  EXPECT_EQ(inner, 1);
  // The child fills 0.25 + 0.25 = 0.5 s of the parent, and its closing callback comes before the
  // parent's next item on the same frame.
  EXPECT_EQ(t.events, (std::vector<std::string>{"parent start@1", "child@30", "parent end@30"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
  Timeline t;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.25f).AppendCallback([&] { s.Kill(); }).AppendCallback(t.Mark("same moment")).AppendInterval(0.25f)
      .AppendCallback(t.Mark("later")).OnComplete(t.Mark("sequence"));
  Frames(60);
  // The second callback is due at the same 0.25 s as the kill, so the kill has to take effect
  // within the step, not at the next frame.
  EXPECT_TRUE(t.events.empty());
  EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, DestroyedTargetOfANestedTweenLeavesTheSequenceRunning) {
  Timeline t;
  auto& go = scene().CreateObject("doomed");
  Sequence s = Tweens::NewSequence();
  s.Append(LocalMoveTo(go.transform(), {1, 0, 0}, 0.5f)).AppendCallback(t.Mark("after move"));
  Frames(10);
  scene().Destroy(go);
  Frames(30);
  // The destroyed target's tween still takes up its 0.5 s: the callback comes at frame 30, not at
  // frame 10 when the target went.
  EXPECT_EQ(t.events, (std::vector<std::string>{"after move@30"}));
}

TEST_F(SequenceTest, ItemsThatCannotJoinAreRefusedWithAWarning) {
  LogRecorder log;
  const LogLevel at = LogLevel::Warning;
  float a = 0, b = 0;
  Tween running = Value(a, 1, 1);
  // One frame starts running, which is what bars it from a sequence; placed is created afterwards
  // and is still unstarted.
  Frames(1);
  Sequence s = Tweens::NewSequence();
  Tween placed = Value(b, 1, 1);
  // Of the five appends the first one of placed is taken; running, the second placed, s itself and
  // the empty tween give one warning each.
  s.Append(running).Append(placed).Append(placed).Append(s).Append(Tween{});
  EXPECT_EQ(log.AtLeast(at).size(), 4u);
  EXPECT_TRUE(log.Has(at, "already running"));
  EXPECT_TRUE(log.Has(at, "already in a sequence"));
  EXPECT_TRUE(log.Has(at, "cannot contain itself"));
  EXPECT_TRUE(log.Has(at, "the tween is empty"));
  EXPECT_FLOAT_EQ(s.duration(), 1.0f);  // only `placed`, once
  Frames(59);
  EXPECT_EQ(a, 1);  // the refused tween ran on at top level
  // s was created one frame after running, so its 1 s ends at frame 61.
  Frames(1);
  EXPECT_EQ(b, 1);
  Sequence late = Tweens::NewSequence();
  Frames(1);
  late.AppendInterval(1);
  EXPECT_TRUE(log.Has(at, "has no effect"));
}

}  // namespace
}  // namespace plat
