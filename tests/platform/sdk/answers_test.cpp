// The stand-ins answer on worker threads, after their configured delay on the engine's clock,
// or never; the social SDK needs its keys and hands the deferred link over once per install.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/worker_pool.h"
#include "platform/sdk/facebook/fb.h"
#include "platform/sdk/firebase/app.h"
#include "platform/sdk/locale/locale_helper.h"
#include "platform/sdk/qa_settings.h"
#include "platform/sdk/worker.h"
#include "testkit/testkit.h"
#include "platform/storage/preferences.h"

namespace plat::sdk {
namespace {

// Puts the engine's clock on virtual real time, so that delays pass when a test calls
// AdvanceRealTime and no test has to sleep.
class VirtualClock : public ::testing::Test {
 protected:
  // The earlier mode is read before the switch, so the destructor puts back whatever was in force,
  // even if that was virtual time already.
  VirtualClock() : was_(Clock::VirtualRealTime()) { Clock::UseVirtualRealTime(true); }
  ~VirtualClock() override { Clock::UseVirtualRealTime(was_); }
  bool was_;
  WorkerPool pool_;  // the threads the answers come on
};

using WorkerTest = VirtualClock;

TEST_F(WorkerTest, ATaskRunsOnAnotherThreadOnceItsDelayHasPassed) {
  std::atomic<bool> ran{false};
  // Needs no atomic of its own: the task writes it before it sets ran, and the test reads it after
  // seeing ran as true.
  std::thread::id ranOn;
  {
    Worker worker;
    worker.After(0.2, [&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
    Clock::AdvanceRealTime(0.1);
    // Returns once the tasks already due have run. At 0.1 s of the 0.2 s nothing is due; the
    // second advance brings the clock to 0.25 s.
    worker.WaitDue();
    EXPECT_FALSE(ran) << "not due yet";
    Clock::AdvanceRealTime(0.15);
    worker.WaitDue();
    EXPECT_TRUE(ran);
  }
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(WorkerTest, AnswersAskedForInAFrameComeAtTheNextInTheOrderTheyWereAskedFor) {
  std::mutex mutex;
  std::vector<int> order;
  {
    Worker worker;
    worker.WaitDue();  // the frame in which the answers are asked for
    for (int i = 0; i < 40; ++i)
      worker.After(0, [&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
      });
    {
      // A wrongly early answer would come on another thread, so even this check for emptiness
      // needs the lock.
      std::lock_guard lock(mutex);
      EXPECT_TRUE(order.empty()) << "an answer came within the frame that asked for it";
    }
    // One frame at 60 per second. A delay of 0 still waits for the clock to move past the frame
    // that asked.
    Clock::AdvanceRealTime(1.0 / 60);
    worker.WaitDue();
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  }
}

TEST_F(WorkerTest, ANeverTaskIsDroppedWhenTheWorkerGoes) {
  std::atomic<bool> ran{false};
  {
    Worker worker;
    // A negative delay means that no answer ever comes, however far the clock moves.
    worker.After(-1, [&] { ran = true; });
    Clock::AdvanceRealTime(1000);
    worker.WaitDue();
    // Has to return although the unanswered task is still held; if it waited for that task, the
    // test would hang.
    worker.WaitIdle();
  }
  EXPECT_FALSE(ran);
}

TEST_F(WorkerTest, ManyTasksInTurnAllRunOnThePoolsThreads) {
  std::atomic<int> ran{0};
  std::atomic<int> offPool{0};
  Worker worker;
  for (int i = 0; i < 50; ++i) {
    worker.Run([&] {
      if (!pool_.OnPoolThread()) ++offPool;
      ++ran;
    });
    // Waiting inside the loop lets the worker go idle after each task, so the test covers 50
    // restarts from idle and not one long queue.
    worker.WaitIdle();
  }
  EXPECT_EQ(ran, 50);
  EXPECT_EQ(offPool, 0);
}

TEST_F(WorkerTest, WaitingAnswersHoldNoThread) {
  // Taken after the fixture has built its pool, so the pool's threads are part of the count.
  const std::size_t before = testkit::ThreadCount();
  std::atomic<int> ran{0};
  {
    Worker worker;
    // Odd numbers wait 30 s and even ones forever, 100 of each. The clock is not advanced, so none
    // falls due.
    for (int i = 0; i < 200; ++i) worker.After(i % 2 ? 30.0 : -1, [&] { ++ran; });
    worker.WaitDue();
    EXPECT_LE(testkit::ThreadCount(), before) << "a delayed or unanswered task is no thread";
  }
  EXPECT_EQ(ran, 0) << "the worker went before any was due: they are dropped";
}

using AppCheck = VirtualClock;

TEST_F(AppCheck, AnswersAsConfigured) {
  for (bool available : {true, false}) {
    firebase::App app(available, 0);
    std::optional<firebase::DependencyStatus> status;
    app.CheckAndFixDependenciesAsync([&](firebase::DependencyStatus s) { status = s; });
    // The answer is written on another thread into a plain optional, so it may be read only after
    // this wait.
    app.WaitIdle();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status == firebase::DependencyStatus::kAvailable, available);
  }
}

class SocialSdk : public ::testing::Test {
 protected:
  // The store is kept in memory and shared by the FB objects of a test, which lets a second object
  // play a later run of the same installation.
  SocialSdk() { prefs.OpenInMemory(); }
  WorkerPool pool_;
  facebook::InitParams Keys(std::string appId, std::string token) {
    facebook::InitParams p;
    p.appId = std::move(appId);
    p.clientToken = std::move(token);
    return p;
  }
  Preferences prefs;
};

TEST_F(SocialSdk, InitialisesOnlyWithBothKeysAndNeverLogsThem) {
  struct Case {
    std::string appId, token;
    bool ok;
  };
  // One good pair, then an empty app id, an app id that is not all digits, and an empty token.
  for (const Case& c : {Case{"1234567", "secret-token", true}, Case{"", "secret-token", false},
                        Case{"12ab", "secret-token", false}, Case{"1234567", "", false}}) {
    // Recording starts before the FB object exists, so warnings from its construction are searched
    // too.
    testkit::LogRecorder warnings;
    facebook::FB fb("", prefs);
    bool called = false;
    fb.Init(Keys(c.appId, c.token), [&] { called = true; });
    fb.WaitIdle();
    EXPECT_TRUE(called) << "the callback comes either way";
    EXPECT_EQ(fb.IsInitialized(), c.ok) << c.appId << "/" << c.token;
    for (const auto& line : warnings.Of(LogLevel::Warning)) {
      EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
      // An empty string is found at position 0 of every line, so the search would fail for the
      // case without an app id.
      if (!c.appId.empty()) {
        EXPECT_EQ(line.find(c.appId), std::string::npos) << line;
      }
    }
  }
}

TEST_F(SocialSdk, TheDeferredLinkIsDeliveredOncePerInstall) {
  auto fetch = [](facebook::FB& fb) {
    // A start value no answer uses, which tells a callback that never came from one that brought
    // an empty link.
    std::string url = "<none>";
    fb.FetchDeferredAppLinkData([&](const facebook::AppLinkResult& r) { url = r.url; });
    fb.WaitIdle();
    return url;
  };
  {
    facebook::FB fb("app://promo/7", prefs);
    // The early request gets an empty link but does not use up the delivery: the first request
    // after Init still receives it.
    EXPECT_EQ(fetch(fb), "") << "before Init there is no link";
    fb.Init(Keys("123", "t"), {});
    fb.WaitIdle();
    fb.ActivateApp();
    EXPECT_EQ(fb.activations(), 1);
    EXPECT_EQ(fetch(fb), "app://promo/7");
    EXPECT_EQ(fetch(fb), "");
  }
  // A new object over the same preferences. That it gets nothing shows that the delivery is
  // remembered in the store and not in the object.
  facebook::FB nextRun("app://promo/7", prefs);
  nextRun.Init(Keys("123", "t"), {});
  nextRun.WaitIdle();
  EXPECT_EQ(fetch(nextRun), "") << "the store remembers the delivery";
}

TEST(QaSettingsTest, ReadsEntriesAndReportsWrongOnes) {
  std::vector<std::string> problems;
  // Delays are given in milliseconds and kept in seconds, so 50 becomes 0.05; "never" becomes a
  // negative delay.
  QaSettings s = ReadQaSettings(R"({"firebase": {"available": false, "check_delay_ms": "never"},
      "remote_config": {"fetch_delay_ms": 50}, "facebook": {"app_id": "42", "client_token": "tok",
      "deferred_app_link": "a://b"}, "country_code": "BR"})", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(s.firebaseAvailable);
  EXPECT_LT(s.firebaseCheckDelaySec, 0);
  EXPECT_DOUBLE_EQ(s.remoteFetchDelaySec, 0.05);
  EXPECT_EQ(s.facebookAppId, "42");
  EXPECT_EQ(s.facebookDeferredAppLink, "a://b");
  EXPECT_EQ(s.countryCode, "BR");

  // Four wrong entries give four problems: text for a flag, a negative delay, a number for the
  // token and a number for the country. The first two are then seen to keep their defaults, true
  // and 0.2 s, and the country stays unset.
  QaSettings bad = ReadQaSettings(R"({"firebase": {"available": "yes", "check_delay_ms": -5},
      "facebook": {"client_token": 12345}, "country_code": 7})", &problems);
  EXPECT_EQ(problems.size(), 4u);
  for (const auto& p : problems) EXPECT_EQ(p.find("12345"), std::string::npos) << "values are not echoed: " << p;
  EXPECT_TRUE(bad.firebaseAvailable);
  EXPECT_DOUBLE_EQ(bad.firebaseCheckDelaySec, 0.2);
  EXPECT_FALSE(bad.countryCode);

  problems.clear();
  ReadQaSettings("{oops", &problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"not a JSON object"}));
}

TEST(LocaleHelperTest, CountryFromTheSettingElseTheLocaleElseEmpty) {
  struct Case {
    std::optional<std::string> setting;
    const char* lang;
    std::string expected;
  };
  // A setting that is present wins even when it is empty; the locale is read only when there is
  // none. "pt_BR.UTF-8" gives the part between underscore and dot, "zh-Hant-TW" skips the script
  // and gives TW, and "en" and "C.UTF-8" name no country.
  const Case cases[] = {
      {"US", "pt_BR.UTF-8", "US"}, {std::string(), "pt_BR.UTF-8", ""}, {std::nullopt, "pt_BR.UTF-8", "BR"},
      {std::nullopt, "zh-Hant-TW", "TW"}, {std::nullopt, "en", ""}, {std::nullopt, "C.UTF-8", ""},
      {std::nullopt, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Answers for LANG alone and returns null for other names, so the variables of the machine
    // running the test cannot change the result.
    auto env = [&](const char* name) -> const char* { return std::string(name) == "LANG" ? c.lang : nullptr; };
    EXPECT_EQ(LocaleHelper::countryCode(c.setting, env), c.expected) << (c.lang ? c.lang : "(unset)");
  }
}

}  // namespace
}  // namespace plat::sdk
