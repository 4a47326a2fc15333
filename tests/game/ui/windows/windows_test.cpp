// The windows' own rules, each in a run from the first scene: stored switches mended at
// start-up, the settings' language choice, its next-start note and switches, the rating's stars,
// double taps, the no-ad tip and a URL opener that fails.
#include <gtest/gtest.h>

#include "game/ads/ad_windows.h"
#include "game/audio/sound_tool.h"
#include "game/localisation/code_text_reader.h"
#include "game/localisation/game_text.h"
#include "game/localisation/langue_code.h"
#include "game/localisation/langue_model.h"
#include "game/ui/windows/app_tool.h"
#include "platform/resources/resources.h"
#include "platform/storage/preferences.h"
#include "platform/ui/event_context.h"
#include "platform/ui/glist.h"
#include "platform/ui/gtextfield.h"
#include "tests/scenario/screens_run.h"

namespace tangent {
using testkit::ScreensRun;

namespace {

// A fixture whose runs keep their stored data in one folder of a temporary directory. Runs made
// one after another in a test therefore see the same preferences, which is how a test sets up what
// the next start will find.
class WindowsTest : public ::testing::Test {
 protected:
  // A subfolder, so that a test can delete it whole and begin again from nothing while the
  // temporary directory itself stays.
  std::filesystem::path data() { return dir_ / "data"; }
  // A run at its home window.
  std::unique_ptr<ScreensRun> Home() {
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value;
    // if the home window never opens, the caller still gets the run.
    auto run = std::make_unique<ScreensRun>(data());
    EXPECT_TRUE(run->Until([&] { return run->Open(WindowId::MainHome); }));
    return run;
  }
  // Needs the home window open, since its panel is used unchecked. It returns right after the tap
  // and runs no further frames itself, so the language list may not have settled yet; callers wait
  // with Frames(40) when they need the choice. The result is null if no settings window opened.
  std::shared_ptr<SettingWindow> OpenSettings(ScreensRun& run) {
    run.TapOn(run.Window<MainHomeWindow>(WindowId::MainHome)->uiPanel->btnSet);
    return run.Window<SettingWindow>(WindowId::SETTING);
  }
  testkit::TempDir dir_;
};

TEST_F(WindowsTest, StoredSwitchesOfTheWrongValueOrTypeFallBackToTheirDefaults) {
  struct Case {
    const char* what;
    std::function<void()> store;
  };
  // The first case has the right types with impossible values, the second has the types themselves
  // swapped; both must end in the same defaults.
  const Case cases[] = {
      {"a mute flag out of range and an unknown language",
       [] {
         plat::Prefs().SetInt("sfx_mute", 7);
         plat::Prefs().SetString("langue_code", "xx_YY");
       }},
      {"a mute flag as text and a language as a number",
       [] {
         plat::Prefs().SetString("sfx_mute", "yes");
         plat::Prefs().SetInt("langue_code", 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no stored data, or the values mended in the one before would still be
    // there.
    std::filesystem::remove_all(data());
    { ScreensRun first(data()); c.store(); }
    // The bad values were stored by a run that has already ended with its braces. The check
    // happens while the next run starts, so the recorder has to be listening before Home().
    testkit::LogRecorder log;
    auto run = Home();
    EXPECT_FALSE(SoundTool::inst().sfxMute());
    // The fallback of -1 tells a 0 that was really stored from a key that was merely removed.
    EXPECT_EQ(plat::Prefs().GetInt("sfx_mute", -1), 0) << "written back";
    EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@StoredPrefsCheck sfx_mute holds"));
    EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@StoredPrefsCheck langue_code holds"));
    // Which language is picked is left open; what counts is that the unknown code is gone and that
    // the model and the store agree.
    const std::string code = LangueModel::inst().langueCode;
    EXPECT_NE(code, "xx_YY");
    EXPECT_EQ(plat::Prefs().GetString("langue_code"), code);
    EXPECT_TRUE(run->Open(WindowId::MainHome)) << "the game goes on";
  }
}

TEST_F(WindowsTest, ClosingSettingsBeforeTheListSettlesOrThroughRatingKeepsTheLanguage) {
  auto run = Home();
  auto setting = OpenSettings(*run);
  ASSERT_NE(setting, nullptr);
  EXPECT_FALSE(setting->curLangName.has_value()) << "nothing chosen before the list settles";
  run->TapOn(setting->uiPanel->btnClose);
  run->Frames(40);
  // Checks for the key itself: even the language already in use must not be stored by a close this
  // early.
  EXPECT_FALSE(plat::Prefs().HasKey("langue_code"));

  setting = OpenSettings(*run);
  run->Frames(40);
  // The row asked for lands at the top of the three in view, so the middle is one further down: 4
  // shows rows 4, 5 and 6, and row 5 is the choice.
  setting->uiPanel->lstLanguage->ScrollToView(4, false, true);  // "日本語" in the middle
  // Called directly so that the choice is read now, without running frames for the scroll to be
  // noticed.
  setting->OnScrollToMidItem();
  ASSERT_EQ(setting->curLang, "ja");
  run->TapOn(setting->uiPanel->btnEvaluate);
  run->Frames(30);
  EXPECT_TRUE(run->Open(WindowId::EVALUATE));
  EXPECT_FALSE(run->Open(WindowId::SETTING));
  EXPECT_FALSE(plat::Prefs().HasKey("langue_code")) << "the rating button never applies the language";
}

TEST_F(WindowsTest, TheLanguageListLoopsAndItsMiddleRowIsTheChoice) {
  auto run = Home();
  auto setting = OpenSettings(*run);
  run->Frames(40);
  EXPECT_EQ(setting->curLang, "en_US") << "English stays where the list first scrolled";
  plat::ui::GList* list = setting->uiPanel->lstLanguage;
  list->ScrollToView(18, false, true);  // rows 18, 19, 20: "Nederlands" then "English" again
  setting->OnScrollToMidItem();
  EXPECT_EQ(setting->curLang, "nl");
  // One row on from the last target: row 20 is now in the middle, where the list has come round to
  // English again.
  list->ScrollToView(19, false, true);
  setting->OnScrollToMidItem();
  EXPECT_EQ(setting->curLang, "en_US");
  // curLang holds the code and curLangName the name shown in the row; both must follow the same
  // row.
  EXPECT_EQ(setting->curLangName, "English");
  ASSERT_NE(setting->curItem, nullptr);
  EXPECT_FLOAT_EQ(setting->curItem->alpha(), 1);
}

TEST_F(WindowsTest, AnotherLanguageInTheMiddleRowShowsTheNextStartNoteInTheLanguageInUse) {
  struct Case {
    const char* inUse;  // the language the run starts in
    int otherRow;       // ScrollToView target that puts another language in the middle
    const char* other;
    const char* note;   // the note in the language in use
  };
  // Target 4 puts row 5 in the middle, and target 19 puts row 20 there, English on the second time
  // round.
  const Case cases[] = {
      {"en_US", 4, "ja", "The new language applies after a restart."},
      {"ja", 19, "en_US", "新しい言語は\nゲームの再起動後に反映されます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inUse);
    std::filesystem::remove_all(data());
    { ScreensRun first(data()); plat::Prefs().SetString("langue_code", c.inUse); }
    // The language in use is settled when a run starts, so an earlier run stored it and this one
    // starts in it.
    auto run = Home();
    ASSERT_EQ(LangueModel::inst().shownLangueCode, c.inUse);
    auto setting = OpenSettings(*run);
    ASSERT_NE(setting, nullptr);
    plat::ui::GTextField* note = setting->uiPanel->lblLangNote;
    ASSERT_NE(note, nullptr);
    run->Frames(40);  // the list moves to the language in use
    EXPECT_EQ(setting->curLang, c.inUse);
    EXPECT_FALSE(note->visible()) << "nothing waits while the choice is the language in use";

    plat::ui::GList* list = setting->uiPanel->lstLanguage;
    list->ScrollToView(c.otherRow, false, true);
    setting->OnScrollToMidItem();
    ASSERT_EQ(setting->curLang, c.other);
    EXPECT_TRUE(note->visible());
    EXPECT_EQ(note->text(), c.note);
    // Named after the language in use, so the cases give settings_note_en_US and settings_note_ja
    // and don't overwrite each other.
    run->Shot(std::string("settings_note_") + c.inUse);

    // Closing stores the choice; opened again in the same run, the list sits on it and the
    // note still says it waits for the next start.
    run->TapOn(setting->uiPanel->btnClose);
    run->Frames(40);
    ASSERT_EQ(plat::Prefs().GetString("langue_code"), c.other);
    setting = OpenSettings(*run);
    ASSERT_NE(setting, nullptr);
    run->Frames(40);
    EXPECT_EQ(setting->curLang, c.other);
    EXPECT_TRUE(setting->uiPanel->lblLangNote->visible());
  }
}

// The note's label has a fixed size between the list and the rate button: a translation that
// runs longer would spill over the button.
TEST_F(WindowsTest, TheNextStartNoteFitsItsLabelInEveryLanguage) {
  auto run = Home();
  auto setting = OpenSettings(*run);
  ASSERT_NE(setting, nullptr);
  plat::ui::GTextField* note = setting->uiPanel->lblLangNote;
  ASSERT_NE(note, nullptr);
  // One run serves all the languages: each translation is put into the same label by hand instead
  // of starting the game again for each.
  for (const LangueEntry& lang : kLangues) {
    SCOPED_TRACE(lang.code);
    // For the code "ja" this loads "Langue/ja_code".
    std::optional<std::string> file = plat::Resources::Get().LoadText(std::string("Langue/") + lang.code + "_code");
    ASSERT_TRUE(file.has_value());
    CodeTextResult read = ReadCodeText(*file);
    ASSERT_TRUE(read.ok) << read.error;
    std::string text;
    for (const auto& [original, translation] : read.entries)
      if (original == "The new language applies after a restart.") text = translation;
    // A missing or empty translation has to stop the test here, because an empty text would fit
    // any label.
    ASSERT_FALSE(text.empty());
    note->SetText(text);
    const plat::Vec2 size = note->textSize();
    EXPECT_LE(size.x, note->width()) << text;
    EXPECT_LE(size.y, note->height()) << text;
    // A limit of its own, apart from the height: a third line fails even if the label were tall
    // enough for it.
    EXPECT_LE(note->lineCount(), 2) << text;
  }
}

TEST_F(WindowsTest, TheSoundSwitchMutesEffectsAndTheVibrationImageResetsOnEachOpen) {
  auto run = Home();
  auto setting = OpenSettings(*run);
  plat::ui::GObject* noShake = setting->uiPanel->btnShake->GetChildAt(1);
  ASSERT_NE(noShake, nullptr);
  // Read instead of assumed, so the test holds whichever way the image is set in the package.
  const bool packaged = noShake->visible();
  run->TapOn(setting->uiPanel->btnShake);
  EXPECT_NE(noShake->visible(), packaged);
  run->TapOn(setting->uiPanel->btnSound);
  EXPECT_TRUE(SoundTool::inst().sfxMute());
  EXPECT_TRUE(setting->uiPanel->btnSound->GetChildAt(1)->visible());
  run->TapOn(setting->uiPanel->btnClose);
  run->Frames(40);
  setting = OpenSettings(*run);
  ASSERT_NE(setting, nullptr);
  // One tap had turned this image over, and the new window shows it as packaged again. The sound
  // image below differs because it follows the mute, which outlives the window.
  EXPECT_EQ(setting->uiPanel->btnShake->GetChildAt(1)->visible(), packaged);
  EXPECT_TRUE(setting->uiPanel->btnSound->GetChildAt(1)->visible()) << "the mute shows again";
  run->TapOn(setting->uiPanel->btnSound);
  EXPECT_FALSE(SoundTool::inst().sfxMute());
}

TEST_F(WindowsTest, ATappedStarLightsButDoesNotRevealRateAndADragLeftOfTheStarsCountsNone) {
  auto run = Home();
  auto setting = OpenSettings(*run);
  run->TapOn(setting->uiPanel->btnEvaluate);
  run->Frames(30);
  auto evaluate = run->Window<EvaluateWindow>(WindowId::EVALUATE);
  ASSERT_NE(evaluate, nullptr);
  // Index 2 is the third star, so three stars light up: 0, 1 and 2.
  run->TapOn(evaluate->btnList[2]);
  EXPECT_EQ(evaluate->curClickStarNum, 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(evaluate->btnList[static_cast<std::size_t>(i)]->imgStar->visible(), i < 3) << i;
  EXPECT_FALSE(evaluate->btnInfo->visible());

  // 60 pixels left of the first star's centre, a point that counts no star.
  const plat::Vec2 left = run->CentreOf(*evaluate->btnList[0]) - plat::Vec2{60, 0};
  run->engine().input().PointerDown(left);
  run->Frames(1);
  // The move is straight down, so the pointer stays left of the stars while going far enough to
  // count as a drag. Press, move and release each get a frame of their own.
  run->engine().input().PointerMove(left + plat::Vec2{0, 14});
  run->Frames(1);
  run->engine().input().PointerUp(left);
  run->Frames(1);
  EXPECT_TRUE(evaluate->isMove);
  // The drag takes back the three stars of the earlier tap instead of leaving them.
  EXPECT_EQ(evaluate->curClickStarNum, 0);
  EXPECT_FALSE(evaluate->btnInfo->visible());
  // Called directly, since btnInfo is hidden at this point.
  evaluate->OnClickRateUs();
  EXPECT_TRUE(run->Open(WindowId::EVALUATE)) << "rating with no stars does nothing";
}

// Whatever the window's shape, the home window is whole on screen and its corner buttons keep
// to their corners: 32 design pixels in from the sides, 28 from the top.
TEST_F(WindowsTest, TheHomeWindowFitsEveryWindowShapeWithItsButtonsInTheCorners) {
  // Two wide shapes, one nearly square and one upright.
  const std::pair<int, int> sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1080, 2340}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::filesystem::remove_all(data());
    auto run = std::make_unique<ScreensRun>(data(), w, h);
    ASSERT_TRUE(run->Until([&] { return run->Open(WindowId::MainHome); }));
    run->Frames(60);
    auto* panel = run->Window<MainHomeWindow>(WindowId::MainHome)->uiPanel;
    // Turns design pixels into window pixels: at a scale of 1.5 the side margin of 32 is 48 pixels
    // in the window.
    const float scale = run->engine().graphics().uiScale();
    // Gives an object's top left and bottom right corners in window pixels, the unit of w and h.
    auto rect = [&](const plat::ui::GObject* o) {
      const plat::Vec2 a = o->LocalToGlobal({0, 0}) * scale, b = o->LocalToGlobal({o->width(), o->height()}) * scale;
      return std::pair{a, b};
    };
    auto [adMin, adMax] = rect(panel->btnAD);
    auto [setMin, setMax] = rect(panel->btnSet);
    EXPECT_NEAR(adMin.x, 32 * scale, 1);
    EXPECT_NEAR(adMin.y, 28 * scale, 1);
    // The right-hand button is measured by its right edge: 1280 wide at a scale of 1, it ends at
    // 1248. The tolerance is one window pixel.
    EXPECT_NEAR(setMax.x, w - 32 * scale, 1);
    EXPECT_NEAR(setMin.y, 28 * scale, 1);
    auto [playMin, playMax] = rect(panel->btnPlayGame);
    EXPECT_GE(playMin.x, 0);
    EXPECT_LE(playMax.x, w);
    EXPECT_GE(playMin.y, 0);
    EXPECT_LE(playMax.y, h);
  }
}

TEST_F(WindowsTest, TappingTwiceOpensOneWindow) {
  auto run = Home();
  testkit::LogRecorder log;
  // Two clicks of the settings button before the window can cover it.
  auto* set = run->Window<MainHomeWindow>(WindowId::MainHome)->uiPanel->btnSet;
  // onClick is called by hand because a second real tap could land on the window that the first
  // one opened.
  plat::ui::EventContext click;
  set->onClick(click);
  set->onClick(click);
  EXPECT_EQ(WindowManager::GetWindows(WindowId::SETTING).size(), 1u);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager window has added into stage SETTING"));
  auto setting = run->Window<SettingWindow>(WindowId::SETTING);
  // The first call already starts closing the settings; the shared pointer held here keeps the
  // window object alive for the second.
  setting->OnClickEvaluate();
  setting->OnClickEvaluate();  // during its own close
  EXPECT_EQ(WindowManager::GetWindows(WindowId::EVALUATE).size(), 1u);
}

TEST_F(WindowsTest, TheNoAdTipOpensOnceWithItsTexts) {
  auto run = Home();
  // No frame runs between the two calls, so the second finds the tip only just added.
  Ad::AdWindows::OpenNoAdTip();
  Ad::AdWindows::OpenNoAdTip();
  EXPECT_EQ(WindowManager::GetWindows(WindowId::INFO_TIP).size(), 1u);
  auto tip = run->Window<InfoTipWindow>(WindowId::INFO_TIP);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->uiPanel->panel->txtInfo->text(), GameText::UI_10());
  EXPECT_EQ(tip->uiPanel->panel->txtTitle->text(), GameText::UI_9());
  run->TapOn(tip->uiPanel->panel->btnClose);
  run->Frames(30);
  EXPECT_FALSE(run->Open(WindowId::INFO_TIP));
}

TEST_F(WindowsTest, AUrlTheOpenerRefusesIsLoggedAndTheGameGoesOn) {
  auto run = Home();
  testkit::LogRecorder log;
  EXPECT_FALSE(AppTool::OpenUrl(""));
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@AppTool could not open"));
  // A space becomes %20 and not a plus sign, a real plus becomes %2B, and the line break and
  // equals sign in the body are escaped too. The @ of the address stays as it is.
  EXPECT_EQ(EmailTool::MailtoUri("a@b.c", "x y+z", "\nl=1 2"), "mailto:a@b.c?subject=x%20y%2Bz&body=%0Al%3D1%202");
  run->Frames(2);
  EXPECT_TRUE(run->Open(WindowId::MainHome));
}

}  // namespace
}  // namespace tangent
