// The screens end to end, from the first scene: start-up to home, the next level and giving up
// with their interstitials, losing and reviving by a rewarded video, skipping, the settings
// across a restart, and rating with the URLs the game hands to the system. Each run takes
// screenshots (see screens_run.h).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ads/ad_def.h"
#include "game/ads/ad_trader.h"
#include "game/audio/sound_tool.h"
#include "game/core/user_data_mgr.h"
#include "game/gameplay/game_config.h"
#include "game/localisation/game_text.h"
#include "game/localisation/langue_model.h"
#include "game/ui/windows/app_tool.h"
#include "platform/core/clock.h"
#include "platform/core/probes.h"
#include "platform/device/url_opener.h"
#include "platform/ui/gtextfield.h"
#include "tests/scenario/screens_run.h"

namespace tangent {
using testkit::ScreensRun;

namespace {

// Rewarded test ads that fill at once and earn their reward after 2 s.
constexpr const char* kAdsQa = R"({"mobile_ads": {"fill": 1, "load_ms": 0, "rewarded_sec": 2, "interstitial_sec": 1}})";
constexpr plat::Vec2 kAdClose{1235, 45};  // the test ads' close button in a 1280 x 720 window

class ScreensFlow : public ::testing::Test {
 protected:
  ScreensFlow() { dir_.Write("data/sdk_qa.json", kAdsQa); }
  std::filesystem::path data() { return dir_ / "data"; }
  // Watches the rewarded video that the tap asked for, to its end or only for a moment.
  void WatchVideo(ScreensRun& run, bool toTheEnd) {
    run.Frames(toTheEnd ? 60 * 3 : 20);
    run.Tap(kAdClose);
    run.Frames(30);
  }
  // The player stays on the home screen for `seconds` of the run's clock, a second per frame: the
  // clocks the ads read (the interstitials' cool-down from start-up) pass them, while the game's
  // own frames, tweens and physics see one frame each, as after a long stall.
  void Linger(ScreensRun& run, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      plat::Clock::AdvanceRealTime(1);
      run.Frames(1);
    }
  }
  // The interstitials' group first shows 60 s after start-up (its 30 s cool-down counts from 30 s).
  void WaitForTheInterstitial(ScreensRun& run) {
    Linger(run, 60);
    ASSERT_TRUE(run.Until([] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_INSERT_GAME_START); }, 600));
  }
  // A probe's value as the state dump would write it; null when it is not registered.
  static nlohmann::json Probe(const std::string& name) {
    for (const auto& [n, value] : plat::Probes::Read())
      if (n == name) return nlohmann::json::parse(value);
    return nullptr;
  }
  // The interstitials the game asked the ads to show and they did ("ads.shown").
  static std::vector<nlohmann::json> InterstitialsShown() {
    std::vector<nlohmann::json> out;
    for (const auto& s : Probe("ads.shown"))
      if (s["scene"] == Ad::AdSceneName::SCN_INSERT_GAME_START && s["result"] == "show") out.push_back(s);
    return out;
  }
  // The test ad on screen now shows as an interstitial, and its close button ends it.
  void CloseTheInterstitial(ScreensRun& run) {
    const nlohmann::json overlay = Probe("mobileads.overlay");
    ASSERT_TRUE(overlay.is_object()) << "no full-screen ad is up";
    EXPECT_EQ(overlay["format"], "interstitial");
    run.Frames(70);  // its 1 s countdown
    // Pressed and released within one frame, as a script's tap: the ad's close can then reach
    // the game within the same frame as the press.
    run.engine().input().PointerDown(kAdClose);
    run.engine().input().PointerUp(kAdClose);
    run.Frames(10);
    EXPECT_TRUE(Probe("mobileads.overlay").is_null());
    ASSERT_EQ(InterstitialsShown().size(), 1u);
    EXPECT_EQ(InterstitialsShown()[0].value("closed", false), true);
  }
  testkit::TempDir dir_;
};

TEST_F(ScreensFlow, StartUpShowsPreloadThenHomeAndPlayLoadsTheLevelOnce) {
  ScreensRun run(data());
  EXPECT_TRUE(run.Open(WindowId::PRELOAD));
  run.Shot("flow_preload");
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::MainHome); }));
  run.Frames(60);
  auto preload = run.Window<PreloadWindow>(WindowId::PRELOAD);
  ASSERT_NE(preload, nullptr);
  EXPECT_FALSE(preload->visible()) << "the home window covers the preload window";
  run.Shot("flow_home");
  auto home = run.Window<MainHomeWindow>(WindowId::MainHome);
  run.TapOn(home->uiPanel->btnPlayGame);
  run.TapOn(home->uiPanel->btnPlayGame);  // a second tap while the scene loads
  ASSERT_TRUE(run.Until([] { return Fight::Instance() != nullptr; }));
  EXPECT_EQ(run.engine().scene().name(), "GameScen");
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::RESTART); }));
  EXPECT_FALSE(run.Open(WindowId::MainHome)) << "the level closes every window as it starts";
  run.Shot("flow_level1_restart");
}

TEST_F(ScreensFlow, ReviveBySkipAfterAReviveAndAVideoClosedEarlyGrantsNothing) {
  ScreensRun run(data());
  run.PlayFromHome();
  const int level = Fight::Instance()->_curLevelNum;
  run.LoseAllLives();
  run.Shot("flow_lost_first");
  auto lost = run.Window<LostWindow>(WindowId::LOST);
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->uiPanel->btnVideo->visible());
  EXPECT_FALSE(lost->uiPanel->btnSkip->visible()) << "no skip before a revive";
  auto* lives = lost->uiPanel->btnVideo->GetChild<plat::ui::GTextField>("txtLife");
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->text(), "+3");

  // Closed early: no reward, the window stays for another choice.
  ASSERT_TRUE(run.Until([] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_VIDEO_REVIVE); }, 3000));
  run.TapOn(lost->uiPanel->btnVideo);
  run.TapOn(lost->uiPanel->btnVideo);  // a second tap while the video is out asks for nothing more
  WatchVideo(run, false);
  EXPECT_TRUE(run.Open(WindowId::LOST));
  EXPECT_FALSE(Fight::Instance()->IsEverUseReviveAD());

  // Watched to the end: three lives, the window closes and play goes on.
  ASSERT_TRUE(run.Until([] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_VIDEO_REVIVE); }, 3000));
  run.TapOn(lost->uiPanel->btnVideo);
  run.Shot("flow_revive_video");
  WatchVideo(run, true);
  ASSERT_TRUE(run.Until([&] { return !run.Open(WindowId::LOST); }, 300));
  EXPECT_EQ(Fight::Instance()->ball->curLife, 3);
  EXPECT_TRUE(Fight::Instance()->IsEverUseReviveAD());

  // The second loss offers the skip, and a watched skip video starts the next level.
  run.LoseAllLives();
  lost = run.Window<LostWindow>(WindowId::LOST);
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->uiPanel->btnSkip->visible());
  EXPECT_TRUE(lost->uiPanel->btnVideoRight->visible());
  EXPECT_FALSE(lost->uiPanel->btnVideo->visible());
  run.Shot("flow_lost_with_skip");
  ASSERT_TRUE(run.Until([] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_VIDEO_SKIP); }, 3000));
  run.TapOn(lost->uiPanel->btnSkip);
  WatchVideo(run, true);
  ASSERT_TRUE(run.Until([&] { return Fight::Instance()->_curLevelNum == level + 1; }, 600));
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), level + 1) << "the skipped level is stored as passed";
  run.Frames(90);
  run.Shot("flow_after_skip");
}

TEST_F(ScreensFlow, TheNextLevelButtonShowsAnInterstitialAndLevelTwoPlays) {
  ScreensRun run(data());
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::MainHome); }));
  WaitForTheInterstitial(run);
  run.PlayFromHome();
  ASSERT_EQ(Fight::Instance()->_curLevelNum, 1);
  // The end line reached, as the debug console's "win" does; the level checker's own taps play
  // this level to the same window in tools/first_start_to_level2.sh.
  Fight::Instance()->OnPassGame();
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::WIN); }, 600));
  run.Frames(30);
  auto win = run.Window<WinWindow>(WindowId::WIN);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(InterstitialsShown().empty());
  run.TapOn(win->uiPanel->btnPlayNext);
  run.TapOn(win->uiPanel->btnPlayNext);  // a second tap during the window's hide
  run.Frames(10);
  run.Shot("flow_next_interstitial");
  ASSERT_EQ(InterstitialsShown().size(), 1u);
  CloseTheInterstitial(run);
  ASSERT_TRUE(run.Until([] { return Fight::Instance()->_curLevelNum == 2 && Fight::Instance()->ball->isHit; }, 600));
  EXPECT_FALSE(run.Open(WindowId::WIN));
  EXPECT_TRUE(run.Open(WindowId::RESTART)) << "the tap that closed the ad is not the level's";
  run.Frames(60);
  run.Shot("flow_level2");
}

TEST_F(ScreensFlow, GivingUpShowsAnInterstitialAndReplaysTheLevelWithFullLives) {
  ScreensRun run(data());
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::MainHome); }));
  WaitForTheInterstitial(run);
  run.PlayFromHome();
  const int level = Fight::Instance()->_curLevelNum;
  run.LoseAllLives();
  auto lost = run.Window<LostWindow>(WindowId::LOST);
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(InterstitialsShown().empty());
  run.TapOn(lost->uiPanel->btnNo);
  run.TapOn(lost->uiPanel->btnNo);  // a second tap during the window's hide
  run.Frames(10);
  run.Shot("flow_no_interstitial");
  ASSERT_EQ(InterstitialsShown().size(), 1u) << "one interstitial for two taps";
  CloseTheInterstitial(run);
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::RESTART); }, 600));
  EXPECT_FALSE(run.Open(WindowId::LOST));
  EXPECT_EQ(Fight::Instance()->_curLevelNum, level);
  ASSERT_TRUE(run.Until([] { return Fight::Instance()->ball->isHit; }, 600));
  EXPECT_EQ(Fight::Instance()->ball->curLife, GameConfig::BALL_DEFAULT_LIFES);
  run.Frames(60);
  run.Shot("flow_no_replayed");
}

TEST_F(ScreensFlow, SoundOffAndJapaneseLastAcrossARestart) {
  {
    ScreensRun run(data());
    ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::MainHome); }));
    auto home = run.Window<MainHomeWindow>(WindowId::MainHome);
    run.TapOn(home->uiPanel->btnSet);
    ASSERT_TRUE(run.Open(WindowId::SETTING));
    auto setting = run.Window<SettingWindow>(WindowId::SETTING);
    run.Frames(40);  // the list moves to the language in use
    EXPECT_EQ(setting->curLang, "en_US");
    run.TapOn(setting->uiPanel->btnSound);
    EXPECT_TRUE(SoundTool::inst().sfxMute());
    // Rows 4, 5, 6 in view: "日本語" in the middle.
    setting->uiPanel->lstLanguage->ScrollToView(4, false, true);
    setting->OnScrollToMidItem();
    EXPECT_EQ(setting->curLang, "ja");
    run.Shot("flow_settings_ja_muted");
    run.TapOn(setting->uiPanel->btnClose);
    run.Frames(30);
    EXPECT_FALSE(run.Open(WindowId::SETTING));
  }
  ScreensRun again(data());
  ASSERT_TRUE(again.Until([&] { return again.Open(WindowId::MainHome); }));
  EXPECT_TRUE(SoundTool::inst().sfxMute()) << "the switch is stored";
  EXPECT_EQ(LangueModel::inst().langueCode, "ja");
  EXPECT_EQ(GameText::UI_2(), "設定");
  auto home = again.Window<MainHomeWindow>(WindowId::MainHome);
  again.TapOn(home->uiPanel->btnSet);
  auto setting = again.Window<SettingWindow>(WindowId::SETTING);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->uiPanel->lblTitle->text(), "設定");
  auto* muted = setting->uiPanel->btnSound->GetChildAt(1);
  EXPECT_TRUE(muted && muted->visible()) << "the switch shows its stored state";
  again.Frames(40);
  EXPECT_EQ(setting->curLang, "ja");
  again.Shot("flow_settings_after_restart_ja");
}

TEST_F(ScreensFlow, FiveStarsOpenTheStorePageAndTwoStarsLeadToTheMail) {
  plat::UrlRecorder urls;
  ScreensRun run(data());
  ASSERT_TRUE(run.Until([&] { return run.Open(WindowId::MainHome); }));
  auto home = run.Window<MainHomeWindow>(WindowId::MainHome);
  auto rate = [&](int stars) {
    run.TapOn(home->uiPanel->btnSet);
    auto setting = run.Window<SettingWindow>(WindowId::SETTING);
    ASSERT_NE(setting, nullptr);
    run.TapOn(setting->uiPanel->btnEvaluate);
    run.Frames(30);
    auto evaluate = run.Window<EvaluateWindow>(WindowId::EVALUATE);
    ASSERT_NE(evaluate, nullptr);
    EXPECT_FALSE(run.Open(WindowId::SETTING));
    // A drag across the stars, ending over the chosen one, reveals the rate button.
    plat::Vec2 from = run.CentreOf(*evaluate->btnList[0]);
    plat::Vec2 to = run.CentreOf(*evaluate->btnList[static_cast<std::size_t>(stars - 1)]);
    from.x -= 60;
    run.engine().input().PointerDown(from);
    run.Frames(1);
    for (int i = 1; i <= 8; ++i) {
      run.engine().input().PointerMove(from + (to - from) * (static_cast<float>(i) / 8));
      run.Frames(1);
    }
    run.engine().input().PointerUp(to);
    run.Frames(1);
    EXPECT_EQ(evaluate->curClickStarNum, stars);
    ASSERT_TRUE(evaluate->btnInfo->visible());
    run.Shot("flow_rating_" + std::to_string(stars));
    run.TapOn(evaluate->btnInfo);
    run.Frames(30);
    EXPECT_FALSE(run.Open(WindowId::EVALUATE));
  };
  rate(5);
  ASSERT_EQ(urls.urls().size(), 1u);
  EXPECT_EQ(urls.urls()[0], "market://details?id=com.tangent.game");

  rate(2);
  ASSERT_TRUE(run.Open(WindowId::CONTACT_US));
  run.Shot("flow_contact");
  auto contact = run.Window<ContactUsWindow>(WindowId::CONTACT_US);
  run.TapOn(contact->uiPanel->btnContactUs);
  run.Frames(30);
  EXPECT_FALSE(run.Open(WindowId::CONTACT_US));
  ASSERT_EQ(urls.urls().size(), 2u);
  const std::string& mail = urls.urls()[1];
  EXPECT_EQ(mail.rfind(std::string("mailto:") + EmailTool::SUPPORT_ADDRESS + "?subject=Tangent%20V", 0), 0u) << mail;
  EXPECT_NE(mail.find("&body=%0AApp%20version%3D"), std::string::npos) << mail;
  EXPECT_EQ(mail.find('+'), std::string::npos) << "spaces are %20, never +";
}

}  // namespace
}  // namespace tangent
