// The kit's state belongs to one engine run: a second engine in the same process starts with
// none of what the first one loaded, registered, set, scheduled or recorded, and objects that
// outlive their run no longer tick in it. The kit's timers and tweens run on the engine's
// tween kit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/gcomponent.h"
#include "platform/ui/gtween.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/string_table.h"
#include "platform/ui/ticker.h"
#include "platform/ui/timers.h"
#include "platform/ui/transition.h"
#include "platform/ui/ubb_parser.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/ui_sound.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

TEST(UIKitRuns, ASecondEngineRunStartsWithNoneOfTheFirstRunsState) {
  int timerCalls = 0, tweenEnds = 0, played = 0, extensionsMade = 0;
  std::shared_ptr<GComponent> survivor;  // outlives the first run, as a game's cached window may
  {
    Engine first(EngineConfig::ForTests());
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_NE(UIPackage::AddPackageFromText("UI/TestKit", testkit::kTestPackage), nullptr);
    UIObjectFactory::SetPackageItemExtension("ui://tk00testc0", [&] {
      ++extensionsMade;
      return std::make_shared<GComponent>();
    });
    ASSERT_TRUE(StringTable::SetStringsSource(R"(<strings><string item="ui://tk00testc0" element="label">x</string></strings>)"));
    Timers::inst().Add(0.1f, 0, &timerCalls, [&] { ++timerCalls; });
    UISound::SetPlayer([&](const std::string&, float) { ++played; });
    ASSERT_TRUE(UISound::Play("Sound/btnClick", 1));
    UBBParser::inst().handlers["br"] = [](const std::string&, bool, const std::string&) { return std::string("<br>"); };
    survivor = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
    ASSERT_NE(survivor, nullptr);
    GTween::ToAlpha(*survivor, 0, 10)->OnComplete([&] { ++tweenEnds; });
    survivor->GetTransition("fade")->Play();
    first.Step();
    first.Step();
    ASSERT_EQ(Ticker::count(), 1) << "the transition ticks";
    ASSERT_EQ(GTween::count(), 1);
    ASSERT_EQ(played, 1);
    UIConfig::Get() = {"serif", "Sound/btnClick", 0.5f, false};
  }
  EXPECT_FALSE(survivor->GetTransition("fade")->ticking()) << "its run's list of ticking objects is gone";
  const int callsInFirstRun = timerCalls;

  Engine second(EngineConfig::ForTests());
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_TRUE(UIPackage::packages().empty());
  EXPECT_EQ(UIPackage::GetByName("TestKit"), nullptr);
  EXPECT_EQ(StringTable::size(), 0);
  EXPECT_EQ(Timers::inst().count(), 0);
  EXPECT_EQ(GTween::count(), 0);
  EXPECT_EQ(Ticker::count(), 0);
  EXPECT_TRUE(UISound::requests().empty());
  const UIConfig settings = UIConfig::Get(), defaults;
  EXPECT_EQ(settings.defaultFont, defaults.defaultFont);
  EXPECT_EQ(settings.buttonSound, defaults.buttonSound);
  EXPECT_EQ(settings.buttonSoundVolume, defaults.buttonSoundVolume);
  EXPECT_EQ(settings.soundsEnabled, defaults.soundsEnabled);
  EXPECT_EQ(UBBParser::inst().Parse("[br]"), "[br]") << "the kit's own parser, without the first run's tag";
  ASSERT_NE(UIPackage::AddPackageFromText("UI/TestKit", testkit::kTestPackage), nullptr) << "no clash with the first run's package";
  EXPECT_NE(UIPackage::CreateObject("TestKit", "Row"), nullptr);
  EXPECT_EQ(extensionsMade, 0) << "the first run's extension class is not used";
  UISound::Play("Sound/btnClick", 1);
  for (int i = 0; i < 30; ++i) second.Step();
  EXPECT_EQ(played, 1) << "the first run's player is not called";
  EXPECT_EQ(timerCalls, callsInFirstRun) << "the first run's timer does not fire";
  EXPECT_EQ(tweenEnds, 0);
  UIPackage::RemoveAllPackages();
}

// A window still showing when its engine ends leaves the stage as the root goes, and its
// OnHide may still reach the kit (a window that cancels its timer there).
class TimedWindow : public Window {
 public:
  int hides = 0;

 protected:
  void OnInit() override { Timers::inst().Add(5, 1, this, &TimedWindow::Expire); }
  void OnHide() override {
    ++hides;
    Timers::inst().Remove(this, &TimedWindow::Expire);
    UISound::Play("Sound/btnClose", 1);
  }
  void Expire() {}
};

TEST(UIKitRuns, AWindowShowingAtTheEndReachesTheKitFromItsOnHide) {
  for (bool gamePlayer : {true, false}) {
    SCOPED_TRACE(gamePlayer ? "the game's sound player" : "the kit's own, with the scene already gone");
    int played = 0;
    auto w = std::make_shared<TimedWindow>();
    {
      Engine engine(EngineConfig::ForTests());
      ASSERT_TRUE(engine.ok()) << engine.error();
      w->Show();  // the root first, then the kit (in OnInit)
      if (gamePlayer) UISound::SetPlayer([&](const std::string&, float) { ++played; });
      engine.Step();
      ASSERT_EQ(Timers::inst().count(), 1);
    }
    EXPECT_EQ(w->hides, 1);
    EXPECT_FALSE(w->isShowing());
    EXPECT_EQ(played, gamePlayer ? 1 : 0) << "the run's own player hears the closing sound";
  }
}

// The kit's timers and tweens are tweens of the engine's kit, on unscaled time.
class KitOnTheTweenKit : public UiTest {
 protected:
  KitOnTheTweenKit() { Frames(1); }  // past the first frame, which has no time
  ~KitOnTheTweenKit() override { Time::SetTimeScale(1); }
};

TEST_F(KitOnTheTweenKit, TimersAndTweensRunWhileTheGameIsPausedAndStopWithTheTweenKit) {
  auto obj = std::make_shared<GComponent>();
  int calls = 0;
  Timers::inst().Add(0.1f, 3, &calls, [&] { ++calls; });
  GTween::ToXY(*obj, {60, 0}, 1)->SetEase(Ease::Linear);
  Time::SetTimeScale(0);
  Frames(12);
  EXPECT_EQ(calls, 2) << "every 6 frames of unscaled time";
  EXPECT_NEAR(obj->x(), 12, 1e-3);
  EXPECT_TRUE(Tweens::IsTweening(obj.get())) << "the object is the tween's target on the engine's kit";

  EXPECT_EQ(Tweens::Kill(obj.get()), 1);
  EXPECT_FALSE(GTween::IsTweening(*obj));
  Frames(60);
  EXPECT_NEAR(obj->x(), 12, 1e-3) << "stopped where the kill found it";
  EXPECT_EQ(calls, 3) << "a timer of three calls ends after its third";
  EXPECT_FALSE(Timers::inst().Exists(&calls));
  EXPECT_EQ(GTween::count(), 0);
}

TEST_F(KitOnTheTweenKit, ReAddingATimerRestartsItAndATimerMayRemoveItself) {
  int calls = 0;
  const int key = 0;
  Timers::inst().Add(0.5f, 1, &key, [&] { ++calls; });
  Frames(20);
  Timers::inst().Add(0.5f, 1, &key, [&] { calls += 10; });
  EXPECT_EQ(Timers::inst().count(), 1) << "one timer per key";
  Frames(20);
  EXPECT_EQ(calls, 0) << "the count-down began again";
  Frames(10);
  EXPECT_EQ(calls, 10) << "with the new callback";

  Timers::inst().Add(0.1f, 0, &key, [&] {
    if (++calls == 12) Timers::inst().Remove(&key);
  });
  Frames(60);
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(Timers::inst().count(), 0);
}

}  // namespace
}  // namespace plat::ui
