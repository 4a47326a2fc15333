// Which per-frame hooks a component gets is read from its type, and switching objects on and
// off (also from inside the hooks that switching runs) calls each hook once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Plain : Component {};
struct Updates : Component {
  void Update() override {}
};
struct InheritsUpdate : Updates {};
struct AllThree : Component {
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};
struct PrivateLate : Component {
 private:
  void LateUpdate() override {}
};
struct OverloadedUpdate : Component {
  using Component::Update;
  void Update(int) {}
};

static_assert(FrameHooksOf<Plain>() == FrameHooks{false, false, false});
static_assert(FrameHooksOf<Updates>() == FrameHooks{false, true, false});
static_assert(FrameHooksOf<InheritsUpdate>() == FrameHooks{false, true, false}, "an override in a base class counts");
static_assert(FrameHooksOf<AllThree>() == FrameHooks{true, true, true});
static_assert(FrameHooksOf<PrivateLate>() == FrameHooks{false, false, true}, "an override the scene cannot name is called");
static_assert(FrameHooksOf<OverloadedUpdate>() == FrameHooks{false, true, false}, "an overloaded name is called, to be safe");

struct Counts {
  int fixedUpdates = 0, updates = 0, lateUpdates = 0;
};

// Overrides that call the base hooks first, as a habit from other engines would have them.
struct CallsBase : Component {
  Counts counts;
  void FixedUpdate() override {
    Component::FixedUpdate();
    ++counts.fixedUpdates;
  }
  void Update() override {
    Component::Update();
    ++counts.updates;
  }
  void LateUpdate() override {
    Component::LateUpdate();
    ++counts.lateUpdates;
  }
};
struct Plainly : Component {
  Counts counts;
  void FixedUpdate() override { ++counts.fixedUpdates; }
  void Update() override { ++counts.updates; }
  void LateUpdate() override { ++counts.lateUpdates; }
};

using FrameHooksTest = testkit::EngineTest;

TEST_F(FrameHooksTest, AnOverrideThatCallsTheBaseHookKeepsBeingCalled) {
  auto& habit = scene().CreateObject("habit").AddComponent<CallsBase>();
  auto& plain = scene().CreateObject("plain").AddComponent<Plainly>();
  Frames(30);
  EXPECT_EQ(habit.counts.updates, 30);
  EXPECT_EQ(habit.counts.lateUpdates, 30);
  EXPECT_GT(habit.counts.fixedUpdates, 20);
  EXPECT_EQ(habit.counts.fixedUpdates, plain.counts.fixedUpdates);
}

using Log = std::vector<std::string>;
// The engine outlives each test body and runs OnDisable/OnDestroy when it tears down, so the
// recorders write into a log that lives as long as the program.
Log& SharedLog() {
  static Log log;
  return log;
}

struct Recorder : Component {
  std::string name;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void Add(const char* hook) { SharedLog().push_back(name + ":" + hook); }
  void OnEnable() override { Add("OnEnable"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
};

// Switches its target off and on again in one Update, when armed.
struct Blinker : Component {
  GameObject* target = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    target->SetActive(false);
    target->SetActive(true);
  }
};

class Switching : public testkit::EngineTest {
 protected:
  Switching() { SharedLog().clear(); }
};

TEST_F(Switching, AnObjectSwitchedOffAndOnInOneFrameGetsOnDisableThenOnEnableOnceAndKeepsItsUpdate) {
  auto& blinker = scene().CreateObject("blinker").AddComponent<Blinker>();
  auto& target = scene().CreateObject("target");
  target.AddComponent<Recorder>("target");
  scene().CreateObject("child", &target.transform()).AddComponent<Recorder>("child");
  Frames(1);
  SharedLog().clear();
  blinker.target = &target;
  blinker.armed = true;
  Frames(2);
  EXPECT_EQ(SharedLog(), (Log{"target:OnDisable", "child:OnDisable", "target:OnEnable", "child:OnEnable",  //
                              "target:Update", "child:Update", "target:LateUpdate", "child:LateUpdate",      //
                              "target:Update", "child:Update", "target:LateUpdate", "child:LateUpdate"}));
}

// From OnDisable, destroys another object at once; from OnEnable, adds components to its own.
struct Reshaper : Recorder {
  Handle<GameObject> destroyOnDisable;
  int addOnEnable = 0;
  using Recorder::Recorder;
  void OnDisable() override {
    Recorder::OnDisable();
    if (GameObject* go = destroyOnDisable.get()) gameObject().scene().DestroyImmediate(*go);
  }
  void OnEnable() override {
    Recorder::OnEnable();
    for (int n = std::exchange(addOnEnable, 0), i = 0; i < n; ++i) gameObject().AddComponent<Recorder>(name + "+" + std::to_string(i));
  }
};

TEST_F(Switching, HooksThatSwitchingRunsMayDestroyASiblingAtOnceOrAddComponents) {
  auto& parent = scene().CreateObject("parent");
  auto& reshaper = scene().CreateObject("a", &parent.transform()).AddComponent<Reshaper>("a");
  auto& doomed = scene().CreateObject("b", &parent.transform());
  doomed.AddComponent<Recorder>("b");
  scene().CreateObject("c", &parent.transform()).AddComponent<Recorder>("c");
  reshaper.destroyOnDisable = doomed.handle();
  SharedLog().clear();

  parent.SetActive(false);
  EXPECT_EQ(SharedLog(), (Log{"a:OnDisable", "b:OnDisable", "c:OnDisable"})) << "b goes at once, with its own OnDisable";
  EXPECT_EQ(parent.transform().childCount(), 2);

  SharedLog().clear();
  reshaper.addOnEnable = 8;  // enough to regrow the object's list of components
  parent.SetActive(true);
  Log expected{"a:OnEnable"};
  for (int i = 0; i < 8; ++i) expected.push_back("a+" + std::to_string(i) + ":OnEnable");
  expected.push_back("c:OnEnable");
  EXPECT_EQ(SharedLog(), expected) << "a component added by OnEnable is enabled once, as it is added";
}

}  // namespace
}  // namespace plat
