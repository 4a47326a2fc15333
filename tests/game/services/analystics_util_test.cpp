// Every event the game composes, exactly as the analytics stand-in records it (names, order and
// types of the parameters), and each one within the service's rules.
#include "game/services/analystics_util.h"

#include <gtest/gtest.h>

#include <functional>

#include "testkit/sandboxes.h"
#include "game/diagnostics/clog.h"
#include "game/services/third_sdk.h"
#include "platform/setup/standard_modules.h"
#include "platform/core/probes.h"
#include "services_test_support.h"

namespace tangent {
namespace {

using ThirdSdk::ThirdSDK;

// Tests call Ready themselves instead of getting it from the constructor, because some of them
// look at what happens before the services' check has passed or before Init has run.
class AnalyticsEvents : public testkit::ServicesTest {
 protected:
  // Analytics as it is once the services' check has passed and step C has run.
  void Ready() {
    // Both steps are needed before game events are recorded: the check opens the service, and Init
    // opens AnalysticsUtil. User properties and screens sent through ThirdSDK need the check
    // alone.
    ThirdSDK::inst().firebase().OnDependencies(true, "Available");
    AnalysticsUtil::Init();
  }
};

TEST_F(AnalyticsEvents, EveryGameAndAdEventIsComposedExactlyAndAccepted) {
  Ready();
  // recorded is the whole JSON line and is compared as text, so a parameter that is renamed, moved
  // or given another type fails the case.
  struct Case {
    const char* what;
    std::function<void()> send;
    std::string recorded;
  };
  // CollectAD takes event, source, unit, reason, load seconds, game, two frequency counts, scene,
  // group, ad type, paid type and paid value. Load time, game and ad type are left out at -1, the
  // counts at 0, and reason, scene and group when empty. Source and unit are written even when
  // empty, as in the scene show case. A negative play time is sent as 0, and 12345 is divided by
  // 1000000.0 because whole-number division would give 0 instead of 0.012345.
  const Case cases[] = {
      {"level start", [] { AnalysticsUtil::CollectGameStart(3); },
       R"({"event":"game_start","params":{"game_stage":3}})"},
      {"level passed", [] { AnalysticsUtil::CollectGameEnd(3, 0, 42, 0, 2, "12,15,"); },
       R"({"event":"game_end","params":{"game_stage":3,"fail":0,"game_time":42,"skip":0,"dead_count":2,"dead_pos":"12,15,"}})"},
      {"skipped by video, play time read negative", [] { AnalysticsUtil::CollectGameEnd(7, 1, -5, 1, 3, "4,4,9,"); },
       R"({"event":"game_end","params":{"game_stage":7,"fail":1,"game_time":0,"skip":1,"dead_count":3,"dead_pos":"4,4,9,"}})"},
      {"lost window", [] { AnalysticsUtil::CollectGameFail(19, 31, "21,21,30,"); },
       R"({"event":"game_fail","params":{"game_stage":19,"game_time":31,"dead_pos":"21,21,30,"}})"},
      {"app link", [] { AnalysticsUtil::CollectFbDeepLink("promo/summer"); },
       R"({"event":"from_ad","params":{"source":"promo/summer"}})"},
      {"request", [] { AnalysticsUtil::CollectAD("ad_request", "admob", "rv_main", "", -1, 12, 0, 0, "", "", -1, 0, 0); },
       R"({"event":"ad_request","params":{"source":"admob","unit":"rv_main","game_name":12}})"},
      {"loaded in 2.5 s", [] { AnalysticsUtil::CollectAD("ad_loaded", "admob", "rv_main", "", 2.5, -1, 0, 0, "", "", -1, 0, 0); },
       R"({"event":"ad_loaded","params":{"source":"admob","unit":"rv_main","load_sec":2.5}})"},
      {"request while loading",
       [] { AnalysticsUtil::CollectAD("ad_error", "admob", "is_main", "Request On Loading", -1, -1, 0, 0, "", "", -1, 0, 0); },
       R"({"event":"ad_error","params":{"source":"admob","unit":"is_main","reason":"Request On Loading"}})"},
      {"showed",
       [] { AnalysticsUtil::CollectAD("ad_showed", "admob", "rv_main", "", 1.25, 4, 0, 0, "scn_video_relive", "grp_video", -1, 0, 0); },
       R"({"event":"ad_showed","params":{"source":"admob","unit":"rv_main","load_sec":1.25,"game_name":4,"scene":"scn_video_relive","group":"grp_video"}})"},
      {"clicked", [] { AnalysticsUtil::CollectAD("ad_clicked", "admob", "rv_main", "", -1, -1, 0, 0, "", "", -1, 0, 0); },
       R"({"event":"ad_clicked","params":{"source":"admob","unit":"rv_main"}})"},
      {"closed", [] { AnalysticsUtil::CollectAD("ad_close", "admob", "rv_main", "", -1, 4, 0, 0, "", "", -1, 0, 0); },
       R"({"event":"ad_close","params":{"source":"admob","unit":"rv_main","game_name":4}})"},
      {"paid 12345 micro-units",
       [] { AnalysticsUtil::CollectAD("ad_paid", "admob", "rv_main", "", -1, -1, 0, 0, "", "", 2, 1, 12345 / 1000000.0); },
       R"({"event":"ad_paid","params":{"source":"admob","unit":"rv_main","adType":2,"paidType":1,"paidValue":0.012345}})"},
      {"scene show", [] { AnalysticsUtil::CollectAD("ad_scene_show", "", "", "show", -1, 4, 0, 0, "scn_video_skip", "", -1, 0, 0); },
       R"({"event":"ad_scene_show","params":{"source":"","unit":"","reason":"show","game_name":4,"scene":"scn_video_skip"}})"},
      {"check: exists", [] { AnalysticsUtil::CollectAD("ad_check", "", "", "exist", -1, -1, 0, 0, "scn_video_relive", "", -1, 0, 0); },
       R"({"event":"ad_check","params":{"source":"","unit":"","reason":"exist","scene":"scn_video_relive"}})"},
      {"frequency counts", [] { AnalysticsUtil::CollectAD("ad_showed", "admob", "is_main", "", 0.5, 2, 3, 9, "", "", -1, 0, 0); },
       R"({"event":"ad_showed","params":{"source":"admob","unit":"is_main","load_sec":0.5,"game_name":2,"fcnt":3,"ftotal":9}})"},
  };
  // Records pile up over the loop, so each case is compared with the newest one straight after
  // sending. The ASSERT comes first because back() on an empty list is undefined.
  for (const Case& c : cases) {
    c.send();
    auto records = GameRecords();
    ASSERT_FALSE(records.empty()) << c.what;
    EXPECT_EQ(records.back(), c.recorded) << c.what;
  }
  EXPECT_TRUE(RecordsOf("firebase_error").empty()) << "every event the game sends keeps the service's rules";
  // One record for each case: an event sent twice would pass the comparison with the newest record
  // but is caught by this count.
  EXPECT_EQ(GameRecords().size(), std::size(cases));
}

// The check passes first, so Init is the one thing missing when the event is sent. Calling Init
// afterwards shows that the early event was dropped and not held back for later.
TEST_F(AnalyticsEvents, NothingIsSentOrQueuedBeforeInit) {
  ThirdSDK::inst().firebase().OnDependencies(true, "Available");
  AnalysticsUtil::CollectGameStart(1);
  AnalysticsUtil::Init();
  EXPECT_TRUE(GameRecords().empty());
}

TEST_F(AnalyticsEvents, IgnoredNamesNeverReachAServiceButTheAdLineIsStillWritten) {
  Ready();
  // Names are separated by commas, and the space before ad_loaded must not keep it from matching.
  ThirdSDK::inst().SetIgnoreEvent("game_start,game_end, ad_loaded");
  testkit::LogRecorder log;
  CLog::FireLog = true;
  AnalysticsUtil::CollectGameStart(2);
  AnalysticsUtil::CollectGameEnd(2, 0, 10, 0, 0, "");
  AnalysticsUtil::CollectAD("ad_loaded", "admob", "rv_main", "", 2.5, -1, 0, 0, "", "", -1, 0, 0);
  // game_fail is not on the list, so it is the single record expected, which shows that the other
  // three were filtered and not that sending had stopped.
  AnalysticsUtil::CollectGameFail(2, 10, "5,");
  ASSERT_EQ(GameRecords().size(), 1u);
  EXPECT_EQ(RecordsOf("game_fail").size(), 1u);
  // The log line prints the raw arguments, including the -1 and 0 values that the event itself
  // would leave out.
  EXPECT_EQ(log.Count(plat::LogLevel::Info,
                      "CollectAdInfo e : [ad_loaded] source : [admob] unit : [rv_main] r : [] loadSec : [2.5] game : [-1] "
                      "fcnt : [0] ftotal : [0] scene : [] group : []"),
            1);
}

TEST_F(AnalyticsEvents, TheBridgeConvertsBoxedValuesAndNamesWhatItCannotSend) {
  Ready();
  testkit::LogRecorder log;
  // Each entry boxes another type. Two to the 40th is 1099511627776, which does not fit in 32
  // bits, so a narrowing conversion would show. 1.5 is exact as a float and prints without stray
  // digits. An empty any and a char have no conversion: their values become the text "is other
  // type" and the event still goes out with the rest.
  ThirdSdk::AnalyticsParams params = {{"i32", std::int32_t{7}},   {"i64", std::int64_t{1} << 40},
                                      {"u32", std::uint32_t{9}},  {"f", 1.5f},
                                      {"text", std::string("x")}, {"none", std::any{}},
                                      {"odd", 'c'}};
  ThirdSDK::inst().SendAnalyticsEvent("typed", params);
  EXPECT_EQ(GameRecords().back(),
            R"({"event":"typed","params":{"i32":7,"i64":1099511627776,"u32":9,"f":1.5,"text":"x","none":"is other type","odd":"is other type"}})");
  // The error names the event and then the parameter, one message for each value that could not be
  // converted.
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "error analytics type:typed:none"), 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "error analytics type:typed:odd"), 1);
}

TEST_F(AnalyticsEvents, UserPropertiesAndScreensWaitForTheServicesCheck) {
  // Sent before the check, these two are dropped. The same calls are repeated after it, and the
  // full list compared below has room for one pair only, so a queued first pair would fail the
  // test.
  ThirdSDK::inst().SetUserProperty("loginDays", "3");
  ThirdSDK::inst().SetAnalyticsCurrentScreen("HOME", "HomeWindow");
  EXPECT_TRUE(GameRecords().empty());
  ThirdSDK::inst().firebase().OnDependencies(true, "Available");
  ThirdSDK::inst().SetUserProperty("loginDays", "3");
  ThirdSDK::inst().SetAnalyticsCurrentScreen("HOME", "HomeWindow");
  EXPECT_EQ(GameRecords(), (std::vector<std::string>{
                               R"({"user_property":"loginDays","value":"3"})",
                               R"({"event":"screen_view","params":{"firebase_screen":"HOME","firebase_screen_class":"HomeWindow"}})"}));
}

TEST_F(AnalyticsEvents, TheEventsProbeListsTheRunsRecords) {
  Ready();
  AnalysticsUtil::CollectGameStart(5);
  // The probe's value is JSON text, so it is parsed before its last entry is compared. dump()
  // writes keys in alphabetical order, and event before params already is.
  for (const auto& [name, value] : plat::Probes::Read()) {
    if (name != "analytics.events") continue;
    auto list = nlohmann::json::parse(value);
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list.back().dump(), R"({"event":"game_start","params":{"game_stage":5}})");
    return;
  }
  // Reached only when no probe has the expected name, since the loop returns after checking it.
  ADD_FAILURE() << "no analytics.events probe";
}

TEST(CountryCode, FixedCodeFallsBackToTheSystemLanguage) {
  testkit::ServicesFolder folder;
  // An empty country_code means the plug-in knows no country, which is the case that makes the
  // fixed code fall back to the language.
  folder.dir.Write(plat::sdk::QaSettings::kFileName, R"({"country_code": ""})");
  plat::Engine engine(plat::EngineConfig::ForTests());
  std::string why;
  ASSERT_TRUE(plat::AddStandardModules(engine, &why)) << why;
  plat::OverrideSystemLanguage(plat::SystemLanguage::ChineseTraditional);
  // The plain code stays empty, and only the fixed one is filled in, here TW from Traditional
  // Chinese.
  EXPECT_EQ(ThirdSDK::inst().GetCurCountryCode(), "");
  EXPECT_EQ(ThirdSDK::inst().GetCurFixedCountryCode(), "TW");
  plat::OverrideSystemLanguage(std::nullopt);
  struct Case {
    plat::SystemLanguage language;
    const char* country;
  };
  // Plain Chinese maps to CN here, although the default interface language for it is zh_TW.
  // English maps to no country, so the fixed code can still be empty.
  for (Case c : {Case{plat::SystemLanguage::Chinese, "CN"}, Case{plat::SystemLanguage::ChineseSimplified, "CN"},
                 Case{plat::SystemLanguage::Korean, "KR"}, Case{plat::SystemLanguage::Portuguese, "BR"},
                 Case{plat::SystemLanguage::Russian, "RU"}, Case{plat::SystemLanguage::English, ""}}) {
    EXPECT_EQ(ThirdSDK::CountryOfLanguage(c.language), c.country) << plat::SystemLanguageName(c.language);
  }
}

TEST(CountryCode, ThePlugInsCodeWinsWhenItHasOne) {
  testkit::ServicesFolder folder;
  folder.dir.Write(plat::sdk::QaSettings::kFileName, R"({"country_code": "DE"})");
  plat::Engine engine(plat::EngineConfig::ForTests());
  std::string why;
  ASSERT_TRUE(plat::AddStandardModules(engine, &why)) << why;
  // Korean alone would give KR, so DE below can only have come from the settings file.
  plat::OverrideSystemLanguage(plat::SystemLanguage::Korean);
  EXPECT_EQ(ThirdSDK::inst().GetCurFixedCountryCode(), "DE");
  plat::OverrideSystemLanguage(std::nullopt);
}

}  // namespace
}  // namespace tangent
