/*
 * Drives controllers, transitions, object tweens and timers of the UI kit through whole frames of
 * 1/60 s and checks the properties they write. The fixture puts a packaged panel on the stage and
 * uses up the frame without time, so later frame counts convert directly to seconds. Where an end
 * has to be reached, the tests run a frame or more beyond it, because summed frame times can fall
 * just short.
 */
#include "platform/ui/controller.h"
#include "platform/ui/gtween.h"
#include "platform/ui/timers.h"
#include "platform/ui/transition.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

class AnimationTest : public UiTest {
 protected:
  AnimationTest() {
    panel = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
    root().AddChild(panel);
    Frames(1);  // the first frame has no time
  }
  std::shared_ptr<GComponent> panel;
};

TEST_F(AnimationTest, ControllerPagesSwitchChildProperties) {
  Controller* state = panel->GetController("state");
  ASSERT_NE(state, nullptr);
  GObject* ok = panel->GetChild("ok");
  EXPECT_FALSE(ok->visible()) << "shown only on page 1";
  EXPECT_EQ(ok->position(), Vec2(10, 10));
  int changes = 0;
  state->onChanged.Add([&](Controller&) { ++changes; });
  state->SetSelectedPage("b");
  EXPECT_TRUE(ok->visible());
  EXPECT_EQ(ok->position(), Vec2(50, 60));
  state->SetSelectedIndex(0);
  EXPECT_FALSE(ok->visible());
  EXPECT_EQ(ok->position(), Vec2(10, 10)) << "pages without a value return to the default";
  // An index out of range and an unknown page name are both ignored: the selection stays at 0 and
  // onChanged is not called, so the count stays at the two real switches.
  state->SetSelectedIndex(7);
  state->SetSelectedPage("nope");
  EXPECT_EQ(state->selectedIndex(), 0);
  EXPECT_EQ(changes, 2);
}

TEST_F(AnimationTest, TransitionStateAtKnownTimesForwardAndReversed) {
  Transition* fade = panel->GetTransition("fade");
  ASSERT_NE(fade, nullptr);
  GObject* bg = panel->GetChild("bg");
  GObject* caption = panel->GetChild("caption");
  int completed = 0;
  fade->Play([&] { ++completed; });
  EXPECT_FLOAT_EQ(bg->alpha(), 0) << "the first keyframe applies at once";
  Frames(15);  // 0.25 s
  EXPECT_NEAR(bg->alpha(), 0.25f, 1e-3);
  EXPECT_FLOAT_EQ(caption->scale().x, 1) << "the scale starts at 0.5 s";
  Frames(30);  // 0.75 s
  EXPECT_NEAR(bg->alpha(), 0.75f, 1e-3);
  EXPECT_NEAR(caption->scale().x, 1.5f, 1e-3);
  EXPECT_TRUE(caption->visible());
  // 15 + 30 + 16 = 61 frames, one more than the second needs.
  Frames(16);  // 1 s (and a little)
  EXPECT_FALSE(fade->playing());
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(bg->alpha(), 1);
  EXPECT_FALSE(caption->visible());

  fade->PlayReverse([&] { ++completed; });
  EXPECT_TRUE(caption->visible() == false);
  // 15 frames back from 1 s is the 0.75 s point of the forward run, so alpha and scale must match
  // the values checked there.
  Frames(15);  // 0.75 s from the end
  EXPECT_NEAR(bg->alpha(), 0.75f, 1e-3);
  EXPECT_NEAR(caption->scale().x, 1.5f, 1e-3);
  EXPECT_TRUE(caption->visible()) << "back before the hide";
  Frames(46);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(bg->alpha(), 0);
  EXPECT_FLOAT_EQ(caption->scale().x, 1) << "reversed past its start, the scale is back at its from value";
}

TEST_F(AnimationTest, ReplayFromCompletionLoopsUntilStopped) {
  Transition* fade = panel->GetTransition("fade");
  int rounds = 0;
  // The function captures itself by reference so that each completion can start the next round; it
  // has to stay in scope as long as the transition may complete.
  std::function<void()> again = [&] {
    ++rounds;
    fade->Play(again);
  };
  fade->Play(again);
  Frames(200);  // a round is 60 frames (61 when the sum of frame times falls short)
  EXPECT_EQ(rounds, 3);
  EXPECT_TRUE(fade->playing());
  // Round four is under way, so alpha is well below 1: the first argument makes it jump to the end
  // state, and the second keeps the callback from being called, which would start another round.
  fade->Stop(true, false);
  EXPECT_FALSE(fade->playing());
  EXPECT_FLOAT_EQ(panel->GetChild("bg")->alpha(), 1);
  Frames(120);
  EXPECT_EQ(rounds, 3);
}

TEST_F(AnimationTest, AutoPlayTransitionsRunEachTimeTheirComponentIsAddedToTheStage) {
  ASSERT_NE(UIPackage::AddPackageFromText("UI/Entry", R"(<package id="entry001" name="Entry">
      <component id="c" name="Frame" width="100" height="100">
        <graph name="panel" width="100" height="100"/>
        <transition name="trnEnter" autoPlay="true" autoPlayDelay="0.5">
          <item time="0" duration="1" target="panel" type="xy" from="0,-100" to="0,0" ease="Linear"/>
        </transition>
        <transition name="byCode"><item time="0" duration="1" target="panel" type="alpha" from="0" to="1"/></transition>
      </component></package>)"),
            nullptr);
  auto frame = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("Entry", "Frame"));
  Transition* enter = frame->GetTransition("trnEnter");
  // Hides the fixture's member of the same name; below, panel is the graph inside frame.
  GObject* panel = frame->GetChild("panel");
  EXPECT_FALSE(enter->playing()) << "not before the component is on the stage";
  root().AddChild(frame);
  EXPECT_TRUE(enter->playing());
  EXPECT_FALSE(frame->GetTransition("byCode")->playing());
  EXPECT_FLOAT_EQ(panel->y(), -100) << "the start shows during the delay";
  Frames(30);
  // The delay takes the first 30 frames and half of the 1 s move the next 30, so y goes from -100
  // to -50. A frame moves it 100 / 60 = 1.67, so the tolerance of 2 allows for one frame of drift.
  EXPECT_NEAR(panel->y(), -100, 2);
  Frames(30);
  EXPECT_NEAR(panel->y(), -50, 2);
  root().RemoveChild(*frame);
  EXPECT_FALSE(enter->playing()) << "leaving the stage stops it";
  root().AddChild(frame);
  EXPECT_FLOAT_EQ(panel->y(), -100) << "and the next add plays it from the start";
  // Delay and move need 90 frames together, counted afresh from the second add.
  Frames(100);
  EXPECT_FALSE(enter->playing());
  EXPECT_FLOAT_EQ(panel->y(), 0);
}

TEST_F(AnimationTest, TweensEaseAndEndWithTheirObject) {
  GObject* bg = panel->GetChild("bg");
  bool done = false;
  GTween::ToXY(*bg, {100, 0}, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Frames(15);
  EXPECT_NEAR(bg->x(), 50, 1e-3);
  Frames(16);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(bg->x(), 100);

  auto lone = std::make_shared<GComponent>();
  bool loneDone = false;
  GTween::ToAlpha(*lone, 0, 1)->OnComplete([&] { loneDone = true; });
  // Drops the only reference held here; the tween must not keep the object alive, or it would
  // complete within the 70 frames.
  lone.reset();
  Frames(70);
  EXPECT_FALSE(loneDone) << "a tween of a dropped object ends quietly";
  EXPECT_EQ(GTween::count(), 0);
}

TEST_F(AnimationTest, TimersAreKeyedByTheirCallback) {
  int a = 0, b = 0;
  // The addresses are the keys: both variables hold 0, yet they name two timers.
  const int keyA = 0, keyB = 0;
  Timers::inst().Add(0.5f, 1, &keyA, [&] { ++a; });
  Timers::inst().Add(0.1f, 3, &keyB, [&] { ++b; });
  EXPECT_TRUE(Timers::inst().Exists(&keyA));
  // 29 frames are 0.483 s, just short of 0.5 s; two more pass it. The other timer has then fired
  // its three times, near frames 6, 12 and 18.
  Frames(29);
  EXPECT_EQ(a, 0);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(Timers::inst().Exists(&keyA)) << "one-shot";
  EXPECT_EQ(b, 3);
  Timers::inst().Add(0.5f, 1, &keyA, [&] { ++a; });
  Timers::inst().Remove(&keyA);
  Frames(60);
  EXPECT_EQ(a, 1);
}

struct Fader {
  int completed = 0;
  void Complete() { ++completed; }
  void Other() {}
};

TEST_F(AnimationTest, TimersKeyedByAnObjectAndItsMemberFunction) {
  Fader f, g;
  Timers::inst().Add(0.2f, 1, &f, &Fader::Complete);
  Timers::inst().Add(0.2f, 1, &g, &Fader::Complete);
  EXPECT_TRUE(Timers::inst().Exists(&f, &Fader::Complete));
  EXPECT_FALSE(Timers::inst().Exists(&f, &Fader::Other)) << "another method of the same object is another callback";
  // Both timers use the same method, so removing the one for g must leave the one for f to fire.
  Timers::inst().Remove(&g, &Fader::Complete);
  Frames(20);
  EXPECT_EQ(f.completed, 1);
  EXPECT_EQ(g.completed, 0);
}

}  // namespace
}  // namespace plat::ui
