#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// Routines may outlive a test body (the engine tears them down later), so what they write
// lives as long as the program.
struct Record {
  std::vector<std::string> events;
  int framesDestroyed = 0;  // routine frames whose locals were destroyed
  void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
};
Record& R() {
  static Record r;
  return r;
}
using Events = std::vector<std::string>;

// A local of a routine: counts the destruction of the routine's frame.
struct FrameSentinel {
  ~FrameSentinel() { ++R().framesDestroyed; }
};

struct Host : Component {};

// Starts the routine `make` returns in its first Update, i.e. inside a frame.
struct StartsInUpdate : Component {
  std::function<Routine()> make;
  RoutineHandle routine;
  explicit StartsInUpdate(std::function<Routine()> m) : make(std::move(m)) {}
  void Update() override {
    if (make) routine = StartRoutine(*this, std::exchange(make, nullptr)());
  }
};

class RoutineTest : public testkit::EngineTest {
 protected:
  RoutineTest() { R() = {}; }
  Host& NewHost(const char* name = "host") { return scene().CreateObject(name).AddComponent<Host>(); }
};

// ---- when waits end ----

Routine WaitThenMark(float seconds) {
  R().Mark("begin");
  co_await WaitSeconds{seconds};
  R().Mark("resumed");
}

// Started in Start on frame 0 (whose deltaTime is 0), a wait of 0.5 s counts the 1/60 s of
// frames 1, 2, ... and reaches 0.5 s on frame 30, where the runner resumes it after Update.
struct StartsInStart : Component {
  void Start() override { StartRoutine(*this, WaitThenMark(0.5f)); }
};

TEST_F(RoutineTest, HalfSecondWaitStartedOnFrameZeroResumesOnFrameThirty) {
  scene().CreateObject("a").AddComponent<StartsInStart>();
  Frames(30);
  EXPECT_EQ(R().events, (Events{"begin@0"}));
  Frames(1);
  EXPECT_EQ(R().events, (Events{"begin@0", "resumed@30"}));
}

// How many frames after the frame in which it began waiting a routine goes on (-1: not within
// 120 frames).
template <class Wait>
Routine Measure(Wait wait, int* framesLater) {
  int began = Time::frameCount();
  co_await std::move(wait);
  *framesLater = Time::frameCount() - began;
}

TEST_F(RoutineTest, WaitsEndOnTheFrameTheirTimeIsReached) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<Routine(int*)> routine;
    int framesLater;
  };
  const Case cases[] = {
      {"next frame", 1, [](int* n) { return Measure(NextFrame{}, n); }, 1},
      {"0.5 s", 1, [](int* n) { return Measure(WaitSeconds{0.5f}, n); }, 30},
      {"0.5 s at half speed", 0.5f, [](int* n) { return Measure(WaitSeconds{0.5f}, n); }, 60},
      {"0.5 s with time stopped", 0, [](int* n) { return Measure(WaitSeconds{0.5f}, n); }, -1},
      {"0 s waits a frame", 1, [](int* n) { return Measure(WaitSeconds{0}, n); }, 1},
      {"0.5 s real with time stopped", 0, [](int* n) { return Measure(WaitRealSeconds{0.5}, n); }, 30},
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static int framesLater;
    framesLater = -1;
    Time::SetTimeScale(c.timeScale);
    auto& go = scene().CreateObject(c.name);
    go.AddComponent<StartsInUpdate>([&] { return c.routine(&framesLater); });
    Frames(121);
    Time::SetTimeScale(1);
    EXPECT_EQ(framesLater, c.framesLater);
    scene().Destroy(go);
    Frames(1);
  }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
  Host& host = NewHost();
  RoutineHandle h = StartRoutine(host, WaitThenMark(1));
  EXPECT_EQ(R().events, (Events{"begin@0"}));  // ran before StartRoutine returned
  EXPECT_TRUE(h.running());
  Routine finishesAtOnce = [] () -> Routine { R().Mark("whole"); co_return; }();
  RoutineHandle done = StartRoutine(host, std::move(finishesAtOnce));
  EXPECT_FALSE(done.running());
  EXPECT_EQ(R().events.back(), "whole@0");
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseOnTheFirstFrameItIsFound) {
  static bool flag;
  static int checks;
  flag = false;
  checks = 0;
  Host& host = NewHost();
  StartRoutine(host, [] () -> Routine {
    co_await WaitUntil{[] { return true; }};
    R().Mark("already true");
    co_await WaitUntil{[] { return ++checks, flag; }};
    R().Mark("became true");
  });
  EXPECT_EQ(R().events, (Events{"already true@0"}));
  Frames(10);
  EXPECT_EQ(checks, 11);  // once when it began waiting, then once on each of frames 0..9
  flag = true;            // between frames 9 and 10
  Frames(2);
  EXPECT_EQ(R().events, (Events{"already true@0", "became true@10"}));
}

// ---- awaiting another routine ----

Routine Child(const char* name, float seconds) {
  FrameSentinel sentinel;
  R().Mark(std::string(name) + " begins");
  co_await WaitSeconds{seconds};
  R().Mark(std::string(name) + " ends");
}

Routine Parent() {
  FrameSentinel sentinel;
  R().Mark("parent begins");
  co_await Child("child", 0.25f);
  R().Mark("parent after child");
  co_await NextFrame{};
  co_await Child("second", 0.25f);
  R().Mark("parent ends");
}

TEST_F(RoutineTest, AwaitedRoutineStartsAtOnceAndItsParentGoesOnInTheFrameItEnds) {
  scene().CreateObject("p").AddComponent<StartsInUpdate>(Parent);
  Frames(60);
  EXPECT_EQ(R().events, (Events{"parent begins@0", "child begins@0", "child ends@15", "parent after child@15",
                                "second begins@16", "second ends@31", "parent ends@31"}));
  EXPECT_EQ(R().framesDestroyed, 3);
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItAwaits) {
  Host& host = NewHost();
  RoutineHandle h = StartRoutine(host, Parent());
  Frames(5);
  h.Stop();
  EXPECT_FALSE(h.running());
  EXPECT_EQ(R().framesDestroyed, 2);  // parent and child, at once
  Frames(30);
  EXPECT_EQ(R().events, (Events{"parent begins@0", "child begins@0"}));
}

// ---- ownership ----

Routine Forever() {
  FrameSentinel sentinel;
  for (;;) {
    co_await NextFrame{};
    R().Mark("step");
  }
}

TEST_F(RoutineTest, RoutineStopsWithItsDestroyedComponentAndIsNeverResumed) {
  Host& host = NewHost();
  Host& other = scene().CreateObject("other").AddComponent<Host>();
  RoutineHandle h = StartRoutine(host, Forever());
  StartRoutine(other, Forever());
  Frames(2);
  EXPECT_EQ(R().events.size(), 4u);
  scene().Destroy(host);  // between frames: the next step finds it going
  Frames(1);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(R().framesDestroyed, 1);
  EXPECT_EQ(R().events.size(), 5u);  // only `other` stepped
  EXPECT_EQ(RoutineRunner::Find()->RunningCount(), 1);
  scene().DestroyImmediate(other.gameObject());
  EXPECT_EQ(R().framesDestroyed, 2);  // taken down with the component, not on a later step
  EXPECT_EQ(RoutineRunner::Find()->RunningCount(), 0);
}

// Destroys its own object in Update; the scene removes it at the end of the frame.
struct DestroysItself : Component {
  void Update() override {
    if (Time::frameCount() == 3) scene().Destroy(gameObject());
  }
  Scene& scene() { return gameObject().scene(); }
};

TEST_F(RoutineTest, RoutineIsStoppedBeforeItsOwnerIsDeleted) {
  auto& self = scene().CreateObject("self").AddComponent<DestroysItself>();
  StartRoutine(self, Forever());
  Frames(5);
  EXPECT_EQ(R().events, (Events{"step@0", "step@1", "step@2"}));  // not on frame 3, nor after
  EXPECT_EQ(R().framesDestroyed, 1);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGoodButDisablingTheComponentDoesNot) {
  auto& parent = scene().CreateObject("parent");
  Host& child = scene().CreateObject("child", &parent.transform()).AddComponent<Host>();
  Host& disabled = NewHost("disabled");
  RoutineHandle onChild = StartRoutine(child, Forever());
  RoutineHandle onDisabled = StartRoutine(disabled, Forever());
  disabled.SetEnabled(false);
  Frames(1);
  parent.SetActive(false);
  Frames(1);
  parent.SetActive(true);
  Frames(3);
  EXPECT_FALSE(onChild.running());
  EXPECT_TRUE(onDisabled.running());
  EXPECT_EQ(R().framesDestroyed, 1);
  EXPECT_EQ(R().events.size(), 1u + 5u);  // the child's one step, the disabled host's five
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  std::vector<std::string> errors;
  int id = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  Host& host = NewHost("sleeper");
  host.gameObject().SetActive(false);
  auto token = std::make_shared<int>(0);
  RoutineHandle h = StartRoutine(host, [](std::shared_ptr<int> held) -> Routine {
    co_await NextFrame{};
    ++*held;
  }(token));
  Log::Unsubscribe(id);
  EXPECT_FALSE(h.running());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"sleeper\" because the object is inactive"), std::string::npos);
  EXPECT_EQ(token.use_count(), 1);  // the refused routine's frame, and its copy of the token, are gone
  Frames(2);
  EXPECT_EQ(*token, 0);
}

TEST_F(RoutineTest, StopFromInsideTheRoutineEndsItAtItsNextWait) {
  Host& host = NewHost();
  static RoutineHandle self;
  self = StartRoutine(host, [] () -> Routine {
    FrameSentinel sentinel;
    co_await NextFrame{};
    self.Stop();
    R().Mark("rest of the step");
    co_await NextFrame{};
    R().Mark("never");
  });
  Frames(5);
  EXPECT_EQ(R().events, (Events{"rest of the step@0"}));
  EXPECT_EQ(R().framesDestroyed, 1);
  self = {};
}

TEST_F(RoutineTest, CapturingLambdaStaysAliveAsLongAsItsRoutine) {
  Host& host = NewHost();
  auto name = std::make_shared<std::string>("captured");
  StartRoutine(host, [name, count = 0]() mutable -> Routine {
    for (; count < 3; ++count) {
      co_await NextFrame{};
      R().Mark(*name + std::to_string(count));  // reads the lambda's captures across waits
    }
  });
  Frames(5);
  EXPECT_EQ(R().events, (Events{"captured0@0", "captured1@1", "captured2@2"}));
  EXPECT_EQ(name.use_count(), 1);  // the lambda went with the routine
}

TEST_F(RoutineTest, ExceptionEndsOnlyTheRoutineThatThrew) {
  std::vector<std::string> logged;
  int id = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Exception) logged.push_back(m);
  });
  Host& host = NewHost();
  StartRoutine(host, [] () -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  });
  StartRoutine(host, [] () -> Routine {
    co_await WaitUntil{[] () -> bool { if (Time::frameCount() == 2) throw std::runtime_error("broken condition"); return false; }};
  });
  StartRoutine(host, Forever());
  Frames(4);
  Log::Unsubscribe(id);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("broken step"), std::string::npos);
  EXPECT_NE(logged[1].find("broken condition"), std::string::npos);
  EXPECT_EQ(R().events.size(), 4u);
  EXPECT_EQ(RoutineRunner::Find()->RunningCount(&host), 1);
}

TEST_F(RoutineTest, RoutinesStepBeforeTweensInAFrame) {
  struct Both : Component {
    bool started = false;
    void Update() override {
      if (std::exchange(started, true)) return;
      StartRoutine(*this, WaitThenMark(0.5f));
      Tweens::DelayedCall(0.5f, [] { R().Mark("tween"); });
    }
  };
  scene().CreateObject("both").AddComponent<Both>();
  Frames(31);
  EXPECT_EQ(R().events, (Events{"begin@0", "resumed@30", "tween@30"}));
}

TEST_F(RoutineTest, FirstTweenOfARunMayBeMadeInsideARoutineStep) {
  Host& host = NewHost();
  StartRoutine(host, [] () -> Routine {
    co_await NextFrame{};  // resumed inside the engine's pass over its modules
    R().Mark("make");
    Tweens::DelayedCall(0.1f, [] { R().Mark("called"); });
  });
  Frames(10);
  EXPECT_EQ(R().events, (Events{"make@0", "called@6"}));
}

TEST(RoutineTeardown, EngineTakesDownSuspendedRoutinesWithTheScene) {
  R() = {};
  {
    Engine engine(EngineConfig::ForTests());
    Host& host = engine.scene().CreateObject("host").AddComponent<Host>();
    StartRoutine(host, Parent());
    engine.Step();
    EXPECT_EQ(R().framesDestroyed, 0);
  }
  EXPECT_EQ(R().framesDestroyed, 2);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A condition that owns state (a captured shared_ptr) lives exactly as long as the routine.
TEST_F(RoutineTest, WaitUntilWithAnOwningConditionReleasesItOnce) {
  static std::weak_ptr<int> watch;
  Host& host = NewHost();
  StartRoutine(host, [] () -> Routine {
    auto counter = std::make_shared<int>(0);
    watch = counter;
    auto counted = [counter] { return ++*counter >= 3; };
    co_await WaitUntil{counted};
    R().Mark("counted");
  });
  EXPECT_FALSE(watch.expired());
  Frames(5);
  EXPECT_EQ(R().events, (Events{"counted@1"}));
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace plat
