// The engine's frame loop: how frame times become fixed steps, what the time scale changes,
// and which fingers reach the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/core/clock.h"
#include "platform/core/module.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct StepCounter : Component {
  int steps = 0;
  // No step has this length, so -1 means that no fixed step has run yet.
  float deltaTimeInStep = -1;
  void FixedUpdate() override {
    ++steps;
    deltaTimeInStep = Time::deltaTime();
  }
};

EngineConfig MeasuredFrames() {
  auto config = EngineConfig::ForTests();
  config.fixedDt = false;  // frame times come from the clock, which the test moves by hand
  return config;
}

// The real engine on a virtual real-time clock: each frame takes as long as the test says.
class EngineLoop : public testkit::EngineTest {
 protected:
  // The clock is made virtual before the first frame, so that every frame is measured on it. That
  // first frame is spent here, which leaves the tests to start with nothing carried over.
  EngineLoop() : EngineTest(MeasuredFrames()) {
    Clock::UseVirtualRealTime(true);
    counter_ = &scene().CreateObject("counter").AddComponent<StepCounter>();
    Frames(1);  // the first frame takes no time
  }
  // Runs one frame that took `seconds`; returns the fixed steps it ran.
  int Frame(double seconds) {
    const int before = counter_->steps;
    // The clock moves before the frame runs, because a frame measures the time since the one
    // before it.
    Clock::AdvanceRealTime(seconds);
    Frames(1);
    return counter_->steps - before;
  }
  StepCounter* counter_ = nullptr;
};

constexpr double kSixtieth = 1.0 / 60;

// The two lists run side by side: steps[i] is what frames[i] must give, counting the time left
// over from earlier frames.
struct StepCase {
  const char* what;
  std::vector<double> frames;  // seconds each frame took
  std::vector<int> steps;      // fixed steps of 0.02 s each frame ran
};
// GoogleTest finds this function by its name and uses it to print the parameter, so a failing case
// shows its sentence.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class FixedStepsFromFrameTimes : public EngineLoop, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepsFromFrameTimes, RunAsManyStepsAsTheTimeHoldsAndCarryTheRest) {
  std::vector<int> steps;
  // All frames go through one engine, so the rest carries. With 1/60 s frames, the first holds
  // 0.0167 s and gives no step; the second makes 0.0333 s, one step with 0.0133 s left; the rest
  // shrinks by 0.0033 s a frame until the sixth uses it up, and the pattern starts again.
  for (double seconds : GetParam().frames) steps.push_back(Frame(seconds));
  EXPECT_EQ(steps, GetParam().steps);
}

// Two more rows by hand: 0.05 s is 2 steps with 0.01 s left, so the next frame holds 0.06 s and
// gives 3. The stall is cut to 0.333 s, 16 steps with 0.013 s left, and 1/60 s more makes 0.03 s,
// one step.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepsFromFrameTimes,
    ::testing::Values(
        StepCase{"1/60 s frames give 5 steps per 6 frames", std::vector<double>(12, kSixtieth), {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        StepCase{"0.02 s frames give one step each", {0.02, 0.02, 0.02}, {1, 1, 1}},
        StepCase{"0.05 s frames alternate 2 and 3 steps", {0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3}},
        StepCase{"frames shorter than a step wait for each other", {0.005, 0.005, 0.005, 0.005}, {0, 0, 0, 1}},
        StepCase{"a 1 s stall counts as maximumDeltaTime (1/3 s): 16 steps, not 50, and the rest carries", {1.0, kSixtieth}, {16, 1}}));

TEST_F(EngineLoop, AStallIsCappedInScaledAndUnscaledTimeAlike) {
  const float before = Time::time();
  Frame(1.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3);
  EXPECT_FLOAT_EQ(Time::time() - before, 1.0f / 3);
  // With the cap raised to the length of the stall, the same frame now counts in full.
  Time::SetMaximumDeltaTime(1);
  EXPECT_EQ(Frame(1.0), 50) << "under a cap of 1 s, a 1 s frame (and the 0.013 s carried) is 50 steps";
}

struct ScaleCase {
  float timeScale;
  int steps;  // fixed steps in 12 frames of 1/60 s
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "time scale " << c.timeScale; }

class TimeScale : public EngineLoop, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, ScalesDeltaTimeAndFixedStepsButNotUnscaledTime) {
  const auto [scale, expectedSteps] = GetParam();
  Time::SetTimeScale(scale);
  // Both clocks have run before this point, so the test compares differences and not totals.
  const float time0 = Time::time(), unscaled0 = Time::unscaledTime();
  int steps = 0;
  for (int i = 0; i < 12; ++i) steps += Frame(kSixtieth);
  EXPECT_FLOAT_EQ(Time::deltaTime(), scale / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  EXPECT_NEAR(Time::time() - time0, scale * 0.2f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime() - unscaled0, 0.2f, 1e-5f);
  EXPECT_EQ(steps, expectedSteps);
  // At time scale 0 no step runs, and deltaTimeInStep would still be -1.
  if (steps > 0) {
    // A step stays 0.02 s long at any time scale; the scale changes how many steps run, not their
    // length.
    EXPECT_FLOAT_EQ(counter_->deltaTimeInStep, 0.02f) << "inside a fixed step, deltaTime reads the step";
  }
}

// 12 frames of 1/60 s are 0.2 s, or 10 steps of 0.02 s. Half speed leaves 0.1 s and 5 steps,
// double speed gives 0.4 s and 20, and a scale of 0 gives none.
INSTANTIATE_TEST_SUITE_P(Table, TimeScale, ::testing::Values(ScaleCase{1, 10}, ScaleCase{0.5f, 5}, ScaleCase{2, 20}, ScaleCase{0, 0}));

// ---- fingers ----

// What the game saw of the pointer in each frame's Update.
struct TouchWatch : Component {
  std::vector<std::string> frames;
  void Update() override {
    std::string seen = "touches";
    // Left of the bar stand the fingers that count as touching in this frame, right of it the
    // events in the order they came, as in "touches 2 3 | drag 3 drag 2".
    for (int i = 0; i < Input::touchCount(); ++i) seen += " " + std::to_string(Input::GetTouch(i).fingerId);
    seen += " |";
    for (const PointerEvent& e : Input::pointerEvents()) {
      const char* type = e.type == PointerEvent::Type::Down ? "down" : e.type == PointerEvent::Type::Drag ? "drag" : "up";
      seen += std::string(" ") + type + " " + std::to_string(e.pointerId);
    }
    frames.push_back(seen);
  }
};

// Fingers arrive as SDL events, as a touch screen sends them; SDL finger 1 is pointer 2 (0 is
// the mouse).
void Finger(Uint32 type, SDL_FingerID finger, float x) {
  SDL_Event ev{};
  ev.type = type;
  ev.tfinger.touchId = 1;
  ev.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
  ev.tfinger.x = x;
  ev.tfinger.y = 0.5f;
  // SDL_PushEvent returns 1 only when the event was queued. A failed ASSERT leaves this function
  // but not the test that called it.
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

struct TouchCase {
  bool multiTouch;
  std::vector<std::string> seen;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << (c.multiTouch ? "multi-touch on" : "multi-touch off"); }

class Fingers : public testkit::EngineTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(Fingers, WithMultiTouchOffOnlyTheFirstFingerDownReachesTheGame) {
  Input::SetMultiTouchEnabled(GetParam().multiTouch);
  auto& watch = scene().CreateObject("watch").AddComponent<TouchWatch>();
  Frames(1);
  // Drops the line of the frame that ran before any finger, so the record holds just the five
  // frames below.
  watch.frames.clear();
  // Both fingers land in the same frame, so the order of the events alone decides which is first.
  Finger(SDL_FINGERDOWN, 1, 0.25f);
  Finger(SDL_FINGERDOWN, 2, 0.75f);
  Frames(1);
  // Sent in the opposite order to the presses: the drags are seen as they came, 3 then 2, while
  // the touches stay listed as 2 3.
  Finger(SDL_FINGERMOTION, 2, 0.8f);
  Finger(SDL_FINGERMOTION, 1, 0.3f);
  Frames(1);
  // With multi-touch off, lifting the finger that was shut out must neither show up nor end the
  // first finger's touch.
  Finger(SDL_FINGERUP, 2, 0.8f);
  Frames(1);
  // A lifted finger still counts as a touch in the frame of its release, hence "touches 2 | up 2",
  // and is gone in the next.
  Finger(SDL_FINGERUP, 1, 0.3f);
  Frames(1);
  Finger(SDL_FINGERDOWN, 2, 0.5f);  // now the first finger down
  Frames(1);
  EXPECT_EQ(watch.frames, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Table, Fingers,
                         ::testing::Values(TouchCase{false,
                                                     {"touches 2 | down 2", "touches 2 | drag 2", "touches 2 |", "touches 2 | up 2",
                                                      "touches 3 | down 3"}},
                                           TouchCase{true,
                                                     {"touches 2 3 | down 2 down 3", "touches 2 3 | drag 3 drag 2", "touches 2 3 | up 3",
                                                      "touches 2 | up 2", "touches 3 | down 3"}}));

TEST_F(EngineLoop, AFingerIsPlacedInWindowPixels) {
  Finger(SDL_FINGERDOWN, 1, 0.25f);
  Frame(kSixtieth);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 0.25f * engine().graphics().width());
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.5f * engine().graphics().height());
}

// A controller's button, as SDL sends it once the game reads pads.
void PadButton(Uint32 type, Uint8 button) {
  SDL_Event ev{};
  ev.type = type;
  ev.cbutton.button = button;
  // The pressed state has to agree with the event's type, as it does in the events SDL makes
  // itself.
  ev.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// What game code reads of the A button in each frame's Update.
struct PadWatch : Component {
  std::vector<std::string> frames;
  void Update() override {
    // "down" marks the frame of the press, "-" any other frame, and " held" is added while the
    // button stays pressed.
    frames.push_back(std::string(Input::GetPadButtonDown(PadButtons::A) ? "down" : "-") + (Input::GetPadButton(PadButtons::A) ? " held" : ""));
  }
};

TEST_F(EngineLoop, APadButtonIsDownForOneFrameAndHeldUntilItIsReleased) {
  auto& watch = scene().CreateObject("watch").AddComponent<PadWatch>();
  PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  Frame(kSixtieth);
  // No event comes before this frame, so it shows that the press is over while the hold goes on.
  Frame(kSixtieth);
  PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  Frame(kSixtieth);
  EXPECT_EQ(watch.frames, (std::vector<std::string>{"down held", "- held", "-"}));
}

// Modules that write the frame hooks they get into one log; each overrides only some.
using HookLog = std::vector<std::string>;
struct LateModule : Module {
  HookLog* log;
  explicit LateModule(HookLog* l) : log(l) {}
  // Lower numbers get their hooks first: -10 before 10.
  int order() const override { return 10; }
  void AfterUpdate() override { log->push_back("late:AfterUpdate"); }
  void EndFrame() override { log->push_back("late:EndFrame"); }
};
// Keeps the default order, which falls between the other two modules, as its place in the second
// frame's log shows.
struct JoiningModule : Module {
  HookLog* log;
  explicit JoiningModule(HookLog* l) : log(l) {}
  void AfterUpdate() override { log->push_back("joiner:AfterUpdate"); }
  void AfterLateUpdate() override { log->push_back("joiner:AfterLateUpdate"); }
};
struct EarlyModule : Module {
  HookLog* log;
  explicit EarlyModule(HookLog* l) : log(l) {}
  int order() const override { return -10; }
  void AfterUpdate() override {
    log->push_back("early:AfterUpdate");
    Engine::Current()->Add<JoiningModule>(log);  // made in a hook: joins from the next phase
  }
};
// Which hooks a module gets is known at compile time from the functions it overrides, so a hook
// left alone must read as false.
static_assert(ModuleHooksOf<LateModule>()[FrameHook::AfterUpdate] && ModuleHooksOf<LateModule>()[FrameHook::EndFrame]);
static_assert(!ModuleHooksOf<LateModule>()[FrameHook::BeginFrame] && !ModuleHooksOf<LateModule>()[FrameHook::FixedStep] &&
              !ModuleHooksOf<LateModule>()[FrameHook::BeforeUpdate] && !ModuleHooksOf<LateModule>()[FrameHook::AfterLateUpdate]);
static_assert(ModuleHooksOf<JoiningModule>()[FrameHook::AfterLateUpdate] && !ModuleHooksOf<JoiningModule>()[FrameHook::EndFrame]);

using FrameHookModules = testkit::EngineTest;

TEST_F(FrameHookModules, AModuleGetsItsHooksInOrderAndOneMadeInAHookJoinsFromTheNextPhase) {
  HookLog log;
  // The late module is added first on purpose: if hooks followed the order of adding, it would
  // come before the early one in the log.
  engine().Add<LateModule>(&log);
  engine().Add<EarlyModule>(&log);
  Frames(1);
  // The joiner is made during AfterUpdate, so it misses that phase in this frame and first appears
  // in AfterLateUpdate.
  EXPECT_EQ(log, (HookLog{"early:AfterUpdate", "late:AfterUpdate", "joiner:AfterLateUpdate", "late:EndFrame"}));
  log.clear();
  Frames(1);
  // The early module calls Add for the joiner again in this frame, yet each of the joiner's hooks
  // is logged once, so there is still only one of it.
  EXPECT_EQ(log, (HookLog{"early:AfterUpdate", "joiner:AfterUpdate", "late:AfterUpdate", "joiner:AfterLateUpdate", "late:EndFrame"}));
}

}  // namespace
}  // namespace plat
