/*
 * Sends presses and releases at chosen points and checks which object receives them, how events
 * bubble, and what is left for the scene. The two boxes write their events to a shared log, so a
 * test can compare order and origin as plain strings. Tap, Down and Up return or act in the kit's
 * coordinates, while the last test goes through the engine's own input.
 */
#include <vector>

#include "platform/ui/gbutton.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_sound.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

class InputTest : public UiTest {
 protected:
  // A 400 x 300 panel at (0, 0) with two overlapping 100 x 100 boxes at (50, 50) and (100, 100).
  InputTest() {
    panel = std::make_shared<GComponent>();
    panel->name = "panel";
    panel->SetSize(400, 300);
    root().AddChild(panel);
    lower = Box("lower", 50);
    upper = Box("upper", 100);
  }
  std::shared_ptr<GGraph> Box(const std::string& n, float at) {
    auto g = std::make_shared<GGraph>();
    g->name = n;
    g->SetPosition(at, at);
    g->SetSize(100, 100);
    panel->AddChild(g);
    // The three events are told apart by address to pick their label. An entry reads
    // listener:kind@initiator, so a click that bubbled from upper to the panel becomes
    // panel:click@upper.
    for (auto* ev : {&g->onTouchBegin, &g->onTouchEnd, &g->onClick}) {
      const char* kind = ev == &g->onTouchBegin ? "begin" : ev == &g->onTouchEnd ? "end" : "click";
      ev->Add([this, n, kind](EventContext& c) { log.push_back(n + ":" + kind + "@" + c.initiator->name); });
    }
    return g;
  }
  std::shared_ptr<GComponent> panel;
  std::shared_ptr<GGraph> lower, upper;
  std::vector<std::string> log;
};

TEST_F(InputTest, TheTopChildTakesTheClickAndItBubblesUp) {
  panel->onClick.Add([this](EventContext& c) { log.push_back("panel:click@" + c.initiator->name); });
  EXPECT_TRUE(Tap({120, 120}));  // both boxes are there; upper is drawn last
  EXPECT_EQ(log, (std::vector<std::string>{"upper:begin@upper", "upper:end@upper", "upper:click@upper", "panel:click@upper"}));
}

TEST_F(InputTest, UntouchableObjectsLetThePressThrough) {
  upper->SetTouchable(false);
  Tap({120, 120});
  EXPECT_EQ(log.front(), "lower:begin@lower");
  log.clear();
  // Switching off the parent is enough: lower is still touchable itself, yet no longer gets the
  // press.
  panel->SetTouchable(false);  // a whole subtree
  EXPECT_FALSE(Tap({120, 120})) << "nothing touchable: the scene gets the press";
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, EmptyAreasOfTransparentComponentsBelongToTheScene) {
  EXPECT_TRUE(Tap({300, 250})) << "an opaque panel takes presses on its empty area";
  panel->opaque = false;
  EXPECT_FALSE(Tap({300, 250}));
  EXPECT_FALSE(Tap({900, 600})) << "outside every object";
}

TEST_F(InputTest, NoClickWhenReleasedElsewhereAndStopPropagationEndsBubbling) {
  panel->onClick.Add([this](EventContext&) { log.push_back("panel:click"); });
  Down({120, 120});
  // The box that took the press still gets its end event, but neither it nor the panel gets a
  // click.
  Up({380, 280});  // released over the panel, not the box
  EXPECT_EQ(log, (std::vector<std::string>{"upper:begin@upper", "upper:end@upper"}));
  log.clear();
  upper->onClick.Add([](EventContext& c) { c.StopPropagation(); });
  Tap({120, 120});
  EXPECT_EQ(std::count(log.begin(), log.end(), "panel:click"), 0);
}

TEST_F(InputTest, ButtonsShowTheirPressAndPlayTheirSound) {
  auto btn = std::static_pointer_cast<GButton>(UIPackage::CreateObject("TestKit", "Btn"));
  root().AddChild(btn);
  btn->SetPosition(500, 400);
  UIConfig::Get().buttonSound = "Sound/btnClick";
  // Starts the count from zero, so one full press has to leave exactly one request; the muted tap
  // later must not add to it.
  UISound::ClearRequests();
  Down({510, 410});
  EXPECT_TRUE(btn->pressed());
  EXPECT_FLOAT_EQ(btn->GetChild("bg")->alpha(), 0.5f) << "the page 'down' of the button controller";
  Up({510, 410});
  EXPECT_FLOAT_EQ(btn->GetChild("bg")->alpha(), 1.0f);
  ASSERT_EQ(UISound::requests().size(), 1u);
  EXPECT_EQ(UISound::requests()[0].path, "Sound/btnClick");
  UIConfig::Get().soundsEnabled = false;  // the game's effects mute
  Tap({510, 410});
  EXPECT_EQ(UISound::requests().size(), 1u);
  UIConfig::Get().soundsEnabled = true;
  // With no sound set, the taps below test only the selection: the first selects the button and
  // keeps alpha at 0.5, the second clears it.
  UIConfig::Get().buttonSound.clear();
  btn->mode = ButtonMode::Check;  // a check button keeps the page 'down' while selected
  Tap({510, 410});
  EXPECT_TRUE(btn->selected());
  EXPECT_FLOAT_EQ(btn->GetChild("bg")->alpha(), 0.5f);
  Tap({510, 410});
  EXPECT_FALSE(btn->selected());
}

TEST_F(InputTest, PressingAWindowBringsItToTheFrontUnlessSwitchedOff) {
  auto a = std::make_shared<Window>(), b = std::make_shared<Window>();
  for (auto& w : {a, b}) {
    auto pane = std::make_shared<GComponent>();
    pane->SetSize(200, 200);
    w->SetContentPane(pane);
    w->SetPosition(600, 100);
    w->Show();
  }
  // a covers (600, 100) to (800, 300) and b now covers (700, 150) to (900, 350). That leaves (610,
  // 110) to a alone and (890, 340) to b alone, so each tap has one possible target.
  b->SetPosition(700, 150);  // overlaps a's right half
  EXPECT_TRUE(b->isTop());
  Tap({610, 110});  // only a is there
  EXPECT_TRUE(a->isTop());
  EXPECT_EQ(root().topWindow(), a.get());
  b->bringToFrontOnClick = false;
  Tap({890, 340});
  EXPECT_TRUE(a->isTop());
}

// Stands for the scene's pointer handlers, which run after the UI kit.
class SceneUnderneath : public Module {
 public:
  bool OnPointer(const PointerEvent&) override {
    ++events;
    // Counts the down and the up separately, so one tap that reaches the scene adds 2.
    return true;
  }
  int events = 0;
};

TEST_F(InputTest, TheEngineOffersPressesToTheKitBeforeTheScene) {
  auto& scene = engine().module<SceneUnderneath>();
  const float k = root().contentScale();
  // The engine takes unscaled screen points, so the kit's coordinates are multiplied by the
  // content scale. The events are checked after a frame has run, since that is when the engine
  // hands them out.
  engine().input().PointerDown(Vec2{120, 120} * k);
  engine().input().PointerUp(Vec2{120, 120} * k);
  Frames(1);
  EXPECT_EQ(scene.events, 0);
  EXPECT_EQ(log.back(), "upper:click@upper");
  engine().input().PointerDown(Vec2{900, 600} * k);  // nothing of the interface there
  engine().input().PointerUp(Vec2{900, 600} * k);
  Frames(1);
  EXPECT_EQ(scene.events, 2);
}

}  // namespace
}  // namespace plat::ui
