// The engine's one timer: a repeating call runs once per interval for its count (or until
// killed), a step that passes several intervals runs each, and its OnStepComplete comes
// before OnComplete on the last cycle. Tweens with loops call OnStepComplete per cycle too.
#include <vector>

#include "platform/tween/tweens.h"
#include "tween_fixture.h"

namespace plat {
namespace {

using RepeatCall = testkit::TweenTest;

TEST_F(RepeatCall, RunsOncePerIntervalForItsCountThenCompletes) {
  std::vector<int> frames;
  int completedOn = -1;
  Tween t = Tweens::RepeatCall(0.1f, 3, [&] { frames.push_back(Time::frameCount()); }).OnComplete([&] {
    completedOn = Time::frameCount();
    EXPECT_EQ(frames.size(), 3u) << "the last call comes before the completion";
  });
  Frames(40);
  EXPECT_EQ(frames, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(completedOn, 18);
  EXPECT_TRUE(t.completed());
}

TEST_F(RepeatCall, AnEndlessOneRunsUntilKilledAndALongStepRunsEveryCallItPassed) {
  int calls = 0;
  Tween t = Tweens::RepeatCall(0.05f, -1, [&] { ++calls; }).SetUnscaledTime();
  Frames(30);
  EXPECT_EQ(calls, 10);
  Time::SetTimeScale(0);  // unscaled: it goes on
  Frames(6);
  Time::SetTimeScale(1);
  EXPECT_EQ(calls, 12);
  EXPECT_TRUE(t.active());
  t.Kill();
  Frames(30);
  EXPECT_EQ(calls, 12);

  int passed = 0;
  Tweens::RepeatCall(1 / 240.0f, 8, [&] { ++passed; });
  Frames(1);
  EXPECT_EQ(passed, 4) << "four intervals in one 1/60 s frame";
}

TEST_F(RepeatCall, LoopingTweensCallOnStepCompletePerCycle) {
  float v = 0;
  int steps = 0;
  Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1, 0.25f)
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; });
  Frames(16);
  EXPECT_EQ(steps, 1);
  Frames(29);
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(v, 1) << "an odd count of yoyo cycles ends at the end value";
}

}  // namespace
}  // namespace plat
