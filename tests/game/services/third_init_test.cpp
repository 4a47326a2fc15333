// The outside services' start-up: the five steps on the pipeline, the check-over step that goes
// out once whichever way the check ends (or when it never answers), and app links into "from_ad".
#include "game/services/third_init.h"

#include <gtest/gtest.h>

#include "game/core/code_pipeline.h"
#include "testkit/sandboxes.h"
#include "game/services/analystics_util.h"
#include "game/services/procrastinate_third_initer.h"
#include "game/services/rmt_cfg.h"
#include "game/services/third_sdk.h"
#include "platform/app/time.h"
#include "services_test_support.h"

namespace tangent {
namespace {

using ThirdSdk::ThirdSDK;

// Runs ThirdInit to the end of its check and watches what that sets off: hasComplete,
// onAdLayerStart, the lobby message and the analytics records. StartServices adds the component,
// runs a frame for its Start, initialises CodePipeline and calls Init; the rest happens in later
// frames, so the tests run Frames before they check. Qa has to come before StartServices, because
// its settings decide whether the check passes, fails, answers late or stays silent. The last two
// tests use ProcrastinateThirdIniter without the component.
class ThirdInitTest : public testkit::ServicesTest {
 protected:
  // The first scene's services component, started as the preload window would start it.
  ThirdInit& StartServices() {
    third = &scene().CreateObject("ThirdInit").AddComponent<ThirdInit>();
    // Subscribed before Init, so that the start of the ad layer cannot be missed.
    third->onAdLayerStart.Add([this] { ++adStarts; });
    Frames(1);  // its Start binds the channel to the dispatcher
    EXPECT_TRUE(CodePipeline::Init());
    third->Init();
    third->Init();  // a second call does nothing
    return *third;
  }
  ThirdInit* third = nullptr;
  int adStarts = 0;
};

TEST_F(ThirdInitTest, AvailableServicesStartAndTheCheckIsOverOnce) {
  Qa(R"({"firebase": {"check_delay_ms": 0},
         "facebook": {"app_id": "123456", "client_token": "token", "deferred_app_link": "tangent://promo/summer"}})");
  StartServices();
  Frames(6);
  EXPECT_TRUE(third->hasComplete);
  EXPECT_TRUE(ThirdSDK::inst().IsFirebaseAvaliable());
  EXPECT_EQ(lobbyCompletes, 1);
  EXPECT_EQ(adStarts, 1);
  EXPECT_EQ(CodePipeline::pending(), 0u);
  EXPECT_EQ(sdk().fb().activations(), 1);
  EXPECT_EQ(RecordsOf("from_ad"), (std::vector<std::string>{R"({"event":"from_ad","params":{"source":"promo/summer"}})"}));
  auto records = GameRecords();
  // A user property has no "event" field, so RecordsOf cannot pick it by name and the whole line
  // is searched for.
  EXPECT_NE(std::find(records.begin(), records.end(), R"({"user_property":"loginDays","value":"1"})"), records.end());
  EXPECT_TRUE(RmtCfg::inst().hasInit());
  // More frames give a repeated completion the time to show; the counts must stay at 1.
  Frames(30);
  EXPECT_EQ(lobbyCompletes, 1);
  EXPECT_EQ(adStarts, 1);
}

TEST_F(ThirdInitTest, UnavailableServicesStillCompleteAndStartTheAds) {
  Qa(R"({"firebase": {"available": false, "check_delay_ms": 0}})");
  testkit::LogRecorder log;
  StartServices();
  Frames(6);
  EXPECT_TRUE(third->hasComplete);
  EXPECT_FALSE(ThirdSDK::inst().IsFirebaseAvaliable());
  // A failed check ends the step just as a passed one does, so the lobby and the ads do not wait
  // for a service that is absent.
  EXPECT_EQ(lobbyCompletes, 1);
  EXPECT_EQ(adStarts, 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
  AnalysticsUtil::CollectGameStart(1);
  EXPECT_TRUE(GameRecords().empty()) << "analytics is skipped without notice";
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Failed to Initialize the Facebook SDK"), 1) << "no keys in the settings";
}

TEST_F(ThirdInitTest, ACheckThatNeverAnswersTimesOutOnce) {
  // With "never" in place of a number no answer comes, so the time-out has to end the check.
  Qa(R"({"firebase": {"check_delay_ms": "never"}})");
  testkit::LogRecorder log;
  StartServices();
  Frames(2);
  // Read two frames after the start, so slightly later than the check began. The loop stops about
  // 7.5 s after this reading, and the half second left to the 8 s limit covers that difference.
  const double started = plat::Time::realtimeSinceStartup();
  while (plat::Time::realtimeSinceStartup() - started < ThirdInit::CHECK_TIMEOUT_SEC - 0.5) Frames(1);
  EXPECT_FALSE(third->hasComplete);
  EXPECT_EQ(lobbyCompletes, 0);
  Frames(60);
  EXPECT_TRUE(third->hasComplete);
  EXPECT_EQ(lobbyCompletes, 1);
  EXPECT_EQ(adStarts, 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "did not answer within 8 s"), 1);
  // A second time-out would have shown up within these frames.
  Frames(600);
  EXPECT_EQ(lobbyCompletes, 1);
}

// A check that answers after its time-out readies analytics, but the ad layer, already started
// at the time-out, is not started again, and the event bus hears the end of the check once.
TEST_F(ThirdInitTest, ACheckThatAnswersAfterItsTimeOutStartsNothingTwice) {
  // The answer is due at 10 s, after the 8 s limit. The readings at about 8.5 s and 12 s lie on
  // either side of it: first timed out without analytics, then with analytics ready.
  Qa(R"({"firebase": {"check_delay_ms": 10000}})");
  StartServices();
  Frames(2);
  const double started = plat::Time::realtimeSinceStartup();
  while (plat::Time::realtimeSinceStartup() - started < ThirdInit::CHECK_TIMEOUT_SEC + 0.5) Frames(1);
  ASSERT_TRUE(third->hasComplete) << "timed out";
  EXPECT_FALSE(ThirdSDK::inst().IsFirebaseAvaliable());
  while (plat::Time::realtimeSinceStartup() - started < 12) Frames(1);
  EXPECT_TRUE(ThirdSDK::inst().IsFirebaseAvaliable()) << "the late answer still readies analytics";
  EXPECT_EQ(lobbyCompletes, 1);
  EXPECT_EQ(adStarts, 1);
}

TEST_F(ThirdInitTest, ComingBackFromPauseReactivatesTheSocialSdk) {
  Qa(R"({"firebase": {"check_delay_ms": 0}, "facebook": {"app_id": "123456", "client_token": "token"}})");
  StartServices();
  Frames(4);
  ASSERT_EQ(sdk().fb().activations(), 1);
  engine().SetPaused(true);
  Frames(1);
  engine().SetPaused(false);
  Frames(1);
  // One activation comes from the start-up and one from the return; the pause itself adds none.
  EXPECT_EQ(sdk().fb().activations(), 2);
}

TEST_F(ThirdInitTest, ALinkBeforeAnalyticsIsReadyWaitsAndALaterOneReplacesIt) {
  auto& initer = ProcrastinateThirdIniter::inst();
  initer.OnDeepLink(std::string("app://first/link"));
  initer.OnDeepLink(std::string(""));
  initer.OnDeepLink(std::string("app://second/link"));
  // The cache holds a single link, stored with its scheme already cut, and the later link has
  // taken the place of the first.
  EXPECT_EQ(initer.deepLinkCache(), "second/link");
  // Analytics has to be ready before the cached link is validated, as the link is sent from there
  // as a record.
  ThirdSDK::inst().firebase().OnDependencies(true, "Available");
  AnalysticsUtil::Init();
  initer.ValidateCacheInfo();
  // The first call empties the cache, so this one finds nothing to send and a single record
  // results.
  initer.ValidateCacheInfo();
  EXPECT_EQ(RecordsOf("from_ad"), (std::vector<std::string>{R"({"event":"from_ad","params":{"source":"second/link"}})"}));
  EXPECT_EQ(initer.deepLinkCache(), "");
}

TEST(LinkSource, TheSchemeIsCutUpToTheFirstSeparator) {
  struct Case {
    const char* link;
    const char* source;
  };
  for (Case c : {Case{"tangent://promo/summer", "promo/summer"}, Case{"promo/summer", "promo/summer"},
                 Case{"a://b://c", "b://c"}, Case{"https://x.test/p?q=1", "x.test/p?q=1"}, Case{"://", ""}}) {
    EXPECT_EQ(ProcrastinateThirdIniter::LinkSource(c.link), c.source) << c.link;
  }
}

}  // namespace
}  // namespace tangent
