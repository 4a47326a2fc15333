/*
 * Runs a live scene frame by frame and compares the order in which component hooks fire with
 * literal expected lists. Recorder components append to one shared log, which the fixture empties
 * before a test body starts. A typical test builds objects, makes a change, advances with
 * Frames(n) and then reads the log, so what is logged before the first Frames call came from the
 * calls themselves and not from a frame. The tests for lookup, templates and pausing ask the scene
 * or a component directly instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// Records every hook it receives as "name:Hook".
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Add(const char* hook) { log->push_back(name + ":" + hook); }
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
};

using Log = std::vector<std::string>;

// The engine outlives each test body and runs OnDisable/OnDestroy when it tears down, so the
// recorders write into a log that lives as long as the program.
Log& SharedLog() {
  static Log log;
  return log;
}

class Lifecycle : public testkit::EngineTest {
 protected:
  // Runs before the test body, so the OnDisable and OnDestroy entries that the previous test's
  // engine wrote while going down are gone by then.
  Lifecycle() { SharedLog().clear(); }
};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
  Log& log = SharedLog();
  auto& go = scene().CreateObject("a");
  go.AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  // Two frames are needed to show that Start runs once: the first gives Start, Update, LateUpdate,
  // the second Update and LateUpdate alone.
  Frames(2);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
  Log& log = SharedLog();
  auto& parent = scene().CreateObject("p");
  // Switched off before the child exists, so the child is inactive in the hierarchy from its
  // creation while its own flag stays on.
  parent.SetActive(false);
  auto& child = scene().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>(&log, "c");
  Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Activation works down the tree inside the call: Awake and OnEnable are logged without a frame,
  // and Start is still missing because no frame has run.
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST_F(Lifecycle, DestroyHappensAtFrameEndAndHandlesReadNull) {
  Log& log = SharedLog();
  auto& go = scene().CreateObject("a");
  auto& rec = go.AddComponent<Recorder>(&log, "a");
  Handle<GameObject> h = go.handle();
  Handle<Recorder> hc = rec.handle<Recorder>();
  Frames(1);
  // Drops the entries of the first frame, so the later comparison holds what came after Destroy.
  log.clear();
  scene().Destroy(go);
  EXPECT_TRUE(h) << "still there until the frame ends";
  // Destroy marks the object at once and frees it at the end of the frame. In between the handle
  // still resolves, so code holding one has to ask alive() as well.
  EXPECT_FALSE(h->alive());
  Frames(1);
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"})) << "no Update after Destroy";
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenChildrenFirst) {
  Log& log = SharedLog();
  auto& p = scene().CreateObject("p");
  p.AddComponent<Recorder>(&log, "p");
  auto& c = scene().CreateObject("c", &p.transform());
  c.AddComponent<Recorder>(&log, "c");
  auto hc = c.handle();
  // Drops both Awake/OnEnable pairs. No frame has run yet, so neither object has had its Start,
  // and the expected list shows that destruction does not bring it on.
  log.clear();
  scene().Destroy(p);
  Frames(1);
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
  EXPECT_FALSE(hc);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Log& log = SharedLog();
  struct Spawner : Component {
    Log* log;
    // Without this guard every Update would add one more Recorder.
    bool done = false;
    explicit Spawner(Log* l) : log(l) {}
    void Update() override {
      if (done) return;
      done = true;
      // Awake and OnEnable run inside this call, in the middle of the update pass. The new
      // component then sits out the rest of the frame, LateUpdate included.
      gameObject().AddComponent<Recorder>(log, "late");
    }
  };
  auto& go = scene().CreateObject("a");
  go.AddComponent<Spawner>(&log);
  Frames(1);
  EXPECT_EQ(log, (Log{"late:Awake", "late:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, AComponentSwitchedOnLaterStartsOnTheNextUpdatePass) {
  Log& log = SharedLog();
  // Its Start switches on another object: that one starts on the next frame's pass.
  struct Opener : Component {
    GameObject* target = nullptr;
    void Start() override { target->SetActive(true); }
  };
  auto& first = scene().CreateObject("first");
  first.SetActive(false);
  first.AddComponent<Recorder>(&log, "first");
  auto& second = scene().CreateObject("second");
  second.SetActive(false);
  second.AddComponent<Recorder>(&log, "second");
  auto& disabled = scene().CreateObject("disabled").AddComponent<Recorder>(&log, "disabled");
  // AddComponent has already run Awake and OnEnable, so switching off logs OnDisable. Start stays
  // owed until the component is enabled again.
  disabled.SetEnabled(false);
  // The target is set after AddComponent has returned, which is early enough because Opener reads
  // it in Start, on the first frame.
  scene().CreateObject("opener").AddComponent<Opener>().target = &second;
  // Frame 1 runs the opener's Start, which wakes "second"; frame 2 gives "second" its Start,
  // Update and LateUpdate; frame 3 gives Update and LateUpdate.
  Frames(3);
  EXPECT_EQ(log, (Log{"disabled:Awake", "disabled:OnEnable", "disabled:OnDisable", "second:Awake", "second:OnEnable", "second:Start",
                      "second:Update", "second:LateUpdate", "second:Update", "second:LateUpdate"}));
  log.clear();
  first.SetActive(true);  // between frames, as a test or a tool would
  disabled.SetEnabled(true);
  Frames(1);
  // Awake is not repeated for "disabled", but its owed Start comes now. The frame runs one hook
  // over all objects before the next hook, in creation order: "second" updates between the other
  // two although it started two frames earlier.
  EXPECT_EQ(log, (Log{"first:Awake", "first:OnEnable", "disabled:OnEnable", "first:Start", "disabled:Start", "first:Update",
                      "second:Update", "disabled:Update", "first:LateUpdate", "second:LateUpdate", "disabled:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdates) {
  Log& log = SharedLog();
  auto& go = scene().CreateObject("a");
  auto& rec = go.AddComponent<Recorder>(&log, "a");
  rec.SetEnabled(false);
  Frames(2);
  // Switched off before the first frame, the component misses Start as well as the updates.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(Lifecycle, FindByNameAndTagSkipsInactiveAndDestroyed) {
  auto& a = scene().CreateObject("ball");
  a.SetTag("Player");
  auto& b = scene().CreateObject("circle");
  auto& child = scene().CreateObject("ring", &b.transform());
  EXPECT_EQ(scene().Find("ball"), &a);
  // A slash steps from a parent to its child, so the path starts at the root object's name.
  EXPECT_EQ(scene().Find("circle/ring"), &child);
  EXPECT_EQ(scene().FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(scene().Find("ball"), nullptr);
  EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
  // No frame runs after this, so the next lookup shows that a destroyed object is hidden at once,
  // before it is freed.
  scene().Destroy(b);
  EXPECT_EQ(scene().Find("circle"), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsSurvivorsAndBuildsTheNewScene) {
  Log& log = SharedLog();
  SceneRegistry::Register("TestLevel", [](Scene& s) { s.CreateObject("level-root"); });
  auto& keep = scene().CreateObject("keep");
  keep.AddComponent<Recorder>(&log, "keep");
  // The mark is set on the parent alone, before the child is created; the child survives the load
  // through its parent.
  scene().DontDestroyOnLoad(keep);
  auto& child = scene().CreateObject("keep-child", &keep.transform());
  auto& gone = scene().CreateObject("gone");
  gone.AddComponent<Recorder>(&log, "gone");
  auto hKeep = keep.handle(), hChild = child.handle(), hGone = gone.handle();
  engine().LoadScene("TestLevel");
  EXPECT_TRUE(hGone) << "the load waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(scene().name(), "TestLevel");
  EXPECT_TRUE(hKeep);
  EXPECT_TRUE(hChild);
  EXPECT_FALSE(hGone);
  EXPECT_NE(scene().Find("level-root"), nullptr);
  // Searched for rather than compared as a whole, because the log also holds the hooks of the
  // frame that ran.
  EXPECT_NE(std::find(log.begin(), log.end(), "gone:OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "keep:OnDestroy"), log.end());
}

TEST_F(Lifecycle, TemplatesInstantiateUnderAParent) {
  Templates::Register("Dot", [](Scene& s, Transform* parent) -> GameObject& {
    auto& go = s.CreateObject("Dot", parent);
    go.SetTag("Dot");
    return go;
  });
  auto& parent = scene().CreateObject("holder");
  GameObject* dot = scene().Instantiate("Dot", &parent.transform());
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->transform().parent(), &parent.transform());
  // An unknown template name gives a null pointer, which callers have to check.
  EXPECT_EQ(scene().Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(Lifecycle, PauseReachesComponents) {
  struct PauseWatch : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto& w = scene().CreateObject("w").AddComponent<PauseWatch>();
  engine().SetPaused(true);
  // The repeated call changes nothing and reaches no component: three calls leave two entries.
  engine().SetPaused(true);
  engine().SetPaused(false);
  EXPECT_EQ(w.seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace plat
