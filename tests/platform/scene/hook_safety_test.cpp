// What a hook may do to other objects: destroy them (at once or at the frame's end), add new
// ones, switch them off and on. Whatever it does, every other live component still gets each
// per-frame hook exactly once that frame, and the frame after.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

enum class Hook { Start, FixedUpdate, Update, LateUpdate, OnEnable, OnDisable, Collision, Trigger, TweenCompletion, RoutineCompletion };
enum class Deed { DestroyEarlierAtOnce, DestroyLaterAtOnce, DestroyEarlier, DestroyLater, AddObject, SwitchOffLater, SwitchOffAndOnEarlier, SwitchOffAndOnLater };

const char* Name(Hook h) {
  switch (h) {
    case Hook::Start: return "Start";
    case Hook::FixedUpdate: return "FixedUpdate";
    case Hook::Update: return "Update";
    case Hook::LateUpdate: return "LateUpdate";
    case Hook::OnEnable: return "OnEnable";
    case Hook::OnDisable: return "OnDisable";
    case Hook::Collision: return "Collision";
    case Hook::Trigger: return "Trigger";
    case Hook::TweenCompletion: return "TweenCompletion";
    case Hook::RoutineCompletion: return "RoutineCompletion";
  }
  return "?";
}

const char* Name(Deed d) {
  switch (d) {
    case Deed::DestroyEarlierAtOnce: return "DestroyEarlierAtOnce";
    case Deed::DestroyLaterAtOnce: return "DestroyLaterAtOnce";
    case Deed::DestroyEarlier: return "DestroyEarlier";
    case Deed::DestroyLater: return "DestroyLater";
    case Deed::AddObject: return "AddObject";
    case Deed::SwitchOffLater: return "SwitchOffLater";
    case Deed::SwitchOffAndOnEarlier: return "SwitchOffAndOnEarlier";
    case Deed::SwitchOffAndOnLater: return "SwitchOffAndOnLater";
  }
  return "?";
}

void PrintTo(Hook h, std::ostream* os) { *os << Name(h); }
void PrintTo(Deed d, std::ostream* os) { *os << Name(d); }

struct Counter : Component {
  int fixedUpdates = 0, updates = 0, lateUpdates = 0;
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void Reset() { fixedUpdates = updates = lateUpdates = 0; }
};

// Does its deed once, from the hook it waits for, and notes the frame it did it in.
struct Actor : Component {
  Hook hook = Hook::Update;
  std::function<void()> deed;
  int firedInFrame = -1;
  void Fire(Hook h) {
    if (h != hook || !deed) return;
    auto d = std::move(deed);
    deed = nullptr;
    firedInFrame = Time::frameCount();
    d();
  }
  void Start() override { Fire(Hook::Start); }
  void FixedUpdate() override { Fire(Hook::FixedUpdate); }
  void Update() override { Fire(Hook::Update); }
  void LateUpdate() override { Fire(Hook::LateUpdate); }
  void OnEnable() override { Fire(Hook::OnEnable); }
  void OnDisable() override { Fire(Hook::OnDisable); }
  void OnCollisionEnter(const Collision&) override { Fire(Hook::Collision); }
  void OnTriggerEnter(Collider&) override { Fire(Hook::Trigger); }
  Routine FinishNextFrame() {
    co_await NextFrame{};
    Fire(Hook::RoutineCompletion);
  }
};

// A counter that, once armed, switches another object on or off from its Update.
struct Switcher : Counter {
  GameObject* target = nullptr;
  bool armed = false;
  bool turnOn = false;
  void Update() override {
    Counter::Update();
    if (!armed) return;
    armed = false;
    target->SetActive(turnOn);
  }
};

class HookSafety : public testkit::EngineTest, public ::testing::WithParamInterface<std::tuple<Hook, Deed>> {
 protected:
  struct Counted {
    std::string name;
    Handle<Counter> counter;
    bool startsInTheDeedFrame = false;  // so its first fixed step is the frame after
  };

  GameObject& AddCounted(const std::string& name) {
    auto& go = scene().CreateObject(name);
    counted_.push_back({name, go.AddComponent<Counter>().handle<Counter>()});
    return go;
  }
  void ResetCounts() {
    for (auto& c : counted_)
      if (c.counter) c.counter->Reset();
  }
  // Every live counted component had each per-frame hook once; the victim at most once.
  void ExpectEachHookOnce(const std::string& when, const std::string& victim, bool deedFrame = false) {
    for (auto& c : counted_) {
      Counter* k = c.counter.get();
      if (!k) continue;
      SCOPED_TRACE(when + ", " + c.name);
      if (c.name == victim) {
        EXPECT_LE(k->fixedUpdates, 1);
        EXPECT_LE(k->updates, 1);
        EXPECT_LE(k->lateUpdates, 1);
        continue;
      }
      EXPECT_EQ(k->fixedUpdates, deedFrame && c.startsInTheDeedFrame ? 0 : 1);
      EXPECT_EQ(k->updates, 1);
      EXPECT_EQ(k->lateUpdates, 1);
    }
  }

  // A deed left undone (a failed case) must not run from the teardown's OnDisable.
  void TearDown() override {
    if (actor_) actor_->deed = nullptr;
  }

  std::vector<Counted> counted_;
  Handle<Actor> actor_;
};

TEST_P(HookSafety, EveryOtherLiveComponentGetsEachHookOnceThatFrame) {
  const auto [hook, deed] = GetParam();
  engine().time().fixedDeltaTime = 1.0f / 60;  // one fixed step in every frame but the first

  // In every hook list: o0, o1 (earlier), the actor, the switcher, o2, o3 (later), o4 (with a
  // Start hook, the actor's own counter comes after the actor).
  AddCounted("o0");
  GameObject& earlier = AddCounted("o1");
  GameObject& actorObject = scene().CreateObject("actor");
  const bool physical = hook == Hook::Collision || hook == Hook::Trigger;
  if (physical) {
    actorObject.transform().SetLocalScale({0.05f, 0.05f, 1});
    actorObject.transform().SetPosition({5, 5, 0});
    actorObject.AddComponent<Rigidbody>();
    actorObject.AddComponent<CircleCollider>(0.5f);
  }
  if (hook == Hook::OnEnable || hook == Hook::Start) actorObject.SetActive(false);
  Actor& actor = actorObject.AddComponent<Actor>();
  actor_ = actor.handle<Actor>();
  // Another component that awaits its Start in the same pass as the actor, after it.
  if (hook == Hook::Start) counted_.push_back({"actor's counter", actorObject.AddComponent<Counter>().handle<Counter>(), true});
  auto& switcherObject = scene().CreateObject("switcher");
  Switcher& switcher = switcherObject.AddComponent<Switcher>();
  counted_.push_back({"switcher", switcher.handle<Counter>()});
  AddCounted("o2");
  GameObject& later = AddCounted("o3");
  AddCounted("o4");
  if (physical) {
    auto& board = scene().CreateObject("board");
    board.AddComponent<BoxCollider>(Vec2{1, 0.1f}).SetTrigger(hook == Hook::Trigger);
    board.transform().SetPosition({0, -0.05f, 0});
  }
  Frames(2);

  Scene* s = &scene();
  const Handle<GameObject> hEarlier = earlier.handle(), hLater = later.handle();
  Handle<Counter> added;
  std::string victim;  // the counted object the deed is done to, if any
  switch (deed) {
    case Deed::DestroyEarlierAtOnce: victim = "o1"; actor.deed = [=] { s->DestroyImmediate(*hEarlier); }; break;
    case Deed::DestroyLaterAtOnce: victim = "o3"; actor.deed = [=] { s->DestroyImmediate(*hLater); }; break;
    case Deed::DestroyEarlier: victim = "o1"; actor.deed = [=] { s->Destroy(*hEarlier); }; break;
    case Deed::DestroyLater: victim = "o3"; actor.deed = [=] { s->Destroy(*hLater); }; break;
    case Deed::AddObject:
      actor.deed = [s, &added] { added = s->CreateObject("new").AddComponent<Counter>().handle<Counter>(); };
      break;
    case Deed::SwitchOffLater: victim = "o3"; actor.deed = [=] { hLater->SetActive(false); }; break;
    case Deed::SwitchOffAndOnEarlier: actor.deed = [=] { hEarlier->SetActive(false); hEarlier->SetActive(true); }; break;
    case Deed::SwitchOffAndOnLater: actor.deed = [=] { hLater->SetActive(false); hLater->SetActive(true); }; break;
  }
  actor.hook = hook;
  switch (hook) {
    case Hook::OnEnable:
    case Hook::OnDisable:
      switcher.target = &actorObject;
      switcher.turnOn = hook == Hook::OnEnable;
      switcher.armed = true;
      break;
    case Hook::Start: actorObject.SetActive(true); break;  // both of its components start in the next frame
    case Hook::Collision:
    case Hook::Trigger: actorObject.transform().SetPosition({0, 0.02f, 0}); break;  // onto the board
    case Hook::TweenCompletion:
      Tweens::DelayedCall(0.001f, [h = actor.handle<Actor>()] { if (h) h->Fire(Hook::TweenCompletion); });
      break;
    case Hook::RoutineCompletion: StartRoutine(actor, actor.FinishNextFrame()); break;
    default: break;
  }
  const int actionFrame = Time::frameCount();
  ResetCounts();
  Frames(1);
  ASSERT_EQ(actor.firedInFrame, actionFrame) << "the deed was not done from that hook in the frame under test";
  ExpectEachHookOnce("the frame of the deed", victim, true);
  if (added) {
    EXPECT_LE(added->updates, 1);
    EXPECT_LE(added->lateUpdates, 1);
  }
  if (deed == Deed::DestroyEarlier || deed == Deed::DestroyEarlierAtOnce) {
    EXPECT_FALSE(hEarlier) << "destroyed by the frame's end";
  }
  if (deed == Deed::DestroyLater || deed == Deed::DestroyLaterAtOnce) {
    EXPECT_FALSE(hLater) << "destroyed by the frame's end";
  }

  ResetCounts();
  Frames(1);
  if (deed == Deed::SwitchOffLater) {
    ASSERT_TRUE(hLater);
    const Counter* off = hLater->GetComponent<Counter>();
    EXPECT_EQ(off->updates + off->fixedUpdates + off->lateUpdates, 0) << "a switched-off object gets no hooks";
  }
  ExpectEachHookOnce("the frame after", deed == Deed::SwitchOffLater ? victim : "");

  if (deed == Deed::AddObject) {
    ASSERT_TRUE(added);
    counted_.push_back({"new", added});
    ResetCounts();
    Frames(1);
    ExpectEachHookOnce("two frames after, with the new object", "");
  }
}

INSTANTIATE_TEST_SUITE_P(HookTimesDeed, HookSafety,
                         ::testing::Combine(::testing::Values(Hook::Start, Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnEnable, Hook::OnDisable, Hook::Collision,
                                                              Hook::Trigger, Hook::TweenCompletion, Hook::RoutineCompletion),
                                            ::testing::Values(Deed::DestroyEarlierAtOnce, Deed::DestroyLaterAtOnce, Deed::DestroyEarlier, Deed::DestroyLater,
                                                              Deed::AddObject, Deed::SwitchOffLater, Deed::SwitchOffAndOnEarlier, Deed::SwitchOffAndOnLater)),
                         [](const ::testing::TestParamInfo<std::tuple<Hook, Deed>>& info) {
                           return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace plat
