// A paused engine stands still: no game time, no fixed steps, no updates, and the pause
// callbacks go out once per change. Headless runs ignore focus loss.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Counts {
  int updates = 0, fixed = 0, pauses = 0, resumes = 0;
};
Counts gCounts;

struct Counter : Component {
  void Update() override { ++gCounts.updates; }
  void FixedUpdate() override { ++gCounts.fixed; }
  void OnApplicationPause(bool paused) override { ++(paused ? gCounts.pauses : gCounts.resumes); }
};

class Pause : public testkit::EngineTest {};

TEST_F(Pause, NothingRunsAndNoTimePassesUntilTheGameResumes) {
  gCounts = {};
  testkit::LogRecorder log;
  scene().CreateObject("counter").AddComponent<Counter>();
  Frames(3);
  const Counts before = gCounts;
  const float time = engine().time().time;
  engine().SetPaused(true);
  engine().SetPaused(true);
  Frames(30);
  EXPECT_EQ(gCounts.updates, before.updates);
  EXPECT_EQ(gCounts.fixed, before.fixed);
  EXPECT_FLOAT_EQ(engine().time().time, time);
  EXPECT_EQ(gCounts.pauses, 1);
  engine().SetPaused(false);
  Frames(3);
  EXPECT_EQ(gCounts.resumes, 1);
  // The log says when the game stood still, in game time: the same time at both ends.
  EXPECT_EQ(log.Count(LogLevel::Info, "@App paused at game time 0.033 s"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "@App resumed at game time 0.033 s"), 1);
  EXPECT_GT(gCounts.updates, before.updates);
  EXPECT_NEAR(engine().time().time, time + 3.0f / 60, 1e-4);
}

TEST_F(Pause, AHeadlessRunIgnoresFocusLoss) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&ev);
  Frames(1);
  EXPECT_FALSE(engine().paused());
}

}  // namespace
}  // namespace plat
