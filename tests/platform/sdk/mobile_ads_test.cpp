// The mobile-ads stand-in: its QA settings, loads that fill or fail on a worker thread after the
// set latency, full-screen test ads that own the pointer until their close button is tapped,
// the reward in either order against the close, and paid events.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/input/input.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/sdk/qa_settings.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace {

using namespace plat::sdk;
using namespace plat::sdk::mobileads;

TEST(MobileAdsQa, EntriesAreReadAndBadOnesKeepTheirDefaults) {
  std::vector<std::string> problems;
  QaSettings s = ReadQaSettings(R"({"mobile_ads": {"fill": {"banner": 0, "rewarded": 0.5}, "load_ms": "never",
      "reward_order": "after_close", "error_message": "Timeout", "paid": {"precision": 3, "value_micros": 12345},
      "rewarded_sec": 2}})", &problems);
  // The message is evaluated only when the check fails, so problems[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(problems.empty()) << problems[0];
  EXPECT_EQ(s.mobileAds.fillBanner, 0);
  EXPECT_EQ(s.mobileAds.fillRewarded, 0.5);
  // The entry names no fill for interstitials, so that one keeps its default of 1.
  EXPECT_EQ(s.mobileAds.fillInterstitial, 1);
  EXPECT_LT(s.mobileAds.loadDelaySec, 0);
  EXPECT_TRUE(s.mobileAds.rewardAfterClose);
  EXPECT_EQ(s.mobileAds.errorMessage, "Timeout");
  EXPECT_EQ(s.mobileAds.paidPrecision, 3);
  EXPECT_EQ(s.mobileAds.paidValueMicros, 12345);
  EXPECT_EQ(s.mobileAds.rewardedSec, 2);

  problems.clear();
  // Four problems: a fill above 1, a negative load time, an unknown order and an unknown
  // precision. A negative number is refused here although "never" is itself stored as a negative
  // delay.
  s = ReadQaSettings(R"({"mobile_ads": {"fill": 2, "load_ms": -1, "reward_order": "sometimes", "paid": {"precision": 4}}})", &problems);
  EXPECT_EQ(problems.size(), 4u);
  EXPECT_EQ(s.mobileAds.fillBanner, 1);
  EXPECT_DOUBLE_EQ(s.mobileAds.loadDelaySec, 0.3);
  EXPECT_FALSE(s.mobileAds.rewardAfterClose);
  EXPECT_EQ(s.mobileAds.paidPrecision, 1);
}

// What an ad's callbacks reported, from whichever thread they came.
struct Seen {
  // Guards events, which worker threads and the test's thread both use.
  std::mutex m;
  std::vector<std::string> events;
  // Starts as true and is cleared by the first event that arrives on the main thread. It is also
  // true when nothing arrived, so it means something only next to a check of the events.
  std::atomic<bool> offMainThread{true};
  // The thread that builds the fixture, which is also the one that runs the test body and steps
  // the engine.
  std::thread::id main = std::this_thread::get_id();
  void Add(const std::string& e) {
    std::lock_guard l(m);
    if (std::this_thread::get_id() == main) offMainThread = false;
    events.push_back(e);
  }
  // Returns a copy made under the lock, so a test can compare it while more events arrive.
  std::vector<std::string> Get() {
    std::lock_guard l(m);
    return events;
  }
};

class QaFolder {
 public:
  explicit QaFolder(const std::string& qa) {
    dir.Write(QaSettings::kFileName, qa);
  }
  testkit::WritableFolder dir;
};

class MobileAdsTest : public ::testing::Test {
 protected:
  // The settings file is written before the engine is built, so the engine finds it when it comes
  // up. Tests call this first, since sdk() and Frames() depend on the engine.
  void Start(const std::string& qa) {
    folder_ = std::make_unique<QaFolder>(qa);
    engine_ = std::make_unique<testkit::StandardEngine>();
  }
  // Takes things down in reverse, the engine before the folder it runs on. Resetting an empty
  // pointer does nothing, so a test may call this itself before the framework does.
  void TearDown() override {
    engine_.reset();
    folder_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // Dereferences what Find returns without a check, so it may be called only between Start and
  // TearDown.
  MobileAds& sdk() { return *MobileAds::Find(); }
  // Has to be called before Show, or the events of the showing are missed.
  void Watch(Ad& ad) {
    ad.events.OnAdFullScreenContentClosed = [this] { seen.Add("closed"); };
    ad.events.OnAdImpressionRecorded = [this] { seen.Add("impression"); };
    ad.events.OnAdFullScreenContentFailed = [this](const AdError& e) { seen.Add("show failed: " + e.message); };
    ad.events.OnAdPaid = [this](const AdValue& v) {
      seen.Add("paid " + std::to_string(static_cast<int>(v.precision)) + " " + std::to_string(v.valueMicros));
    };
  }
  // A loaded rewarded ad.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> loaded;
    std::mutex m;
    RewardedAd::Load("r", AdRequest::Builder().Build(), [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
      std::lock_guard l(m);
      loaded = ad;
    });
    // 30 frames are 0.5 s, enough for the default latency of 0.3 s. The callback writes to locals
    // of this function, so the load has to answer before it returns.
    Frames(30);
    std::lock_guard l(m);
    return loaded;
  }
  void TapClose() {
    // Taps 4 units inside the button's corner. Both the press and the release must be taken by the
    // ad, so the game sees neither half of the tap.
    const auto c = sdk().closeButton();
    plat::PointerEvent down{plat::PointerEvent::Type::Down, {c.x + 4, c.y + 4}}, up{plat::PointerEvent::Type::Up, {c.x + 4, c.y + 4}};
    EXPECT_TRUE(sdk().OnPointer(down));
    EXPECT_TRUE(sdk().OnPointer(up));
  }
  Seen seen;

 private:
  std::unique_ptr<QaFolder> folder_;
  std::unique_ptr<testkit::StandardEngine> engine_;
};

TEST_F(MobileAdsTest, ABannerFillsAfterTheDefaultLatencyOnAWorkerThread) {
  Start("{}");
  auto banner = std::make_shared<BannerView>("unit-b");
  banner->events.OnAdLoaded = [this] { seen.Add("loaded"); };
  // Asked to show before anything is loaded: the banner remembers the wish and becomes visible
  // when the load fills.
  banner->Show();
  banner->LoadAd(AdRequest::Builder().AddTestDevice("333422B3F7088CEC57E7E9C24342C760").Build());
  Frames(17);  // 0.28 s
  EXPECT_TRUE(seen.Get().empty());
  EXPECT_FALSE(banner->visible());
  // 20 frames in all are 0.33 s, just past the default latency of 0.3 s that 17 frames did not
  // reach.
  Frames(3);
  EXPECT_EQ(seen.Get(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(seen.offMainThread);
  EXPECT_TRUE(banner->visible());
  banner->Destroy();
  EXPECT_FALSE(banner->visible());
}

TEST_F(MobileAdsTest, AnUnfilledLoadFailsWithTheSettingsError) {
  Start(R"({"mobile_ads": {"fill": {"interstitial": 0}, "error_code": 2, "error_message": "Network error."}})");
  InterstitialAd::Load("unit-i", AdRequest::Builder().Build(), [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
    // A load hands over either an ad or an error, so the error is read only when the ad is null.
    seen.Add(ad ? "ad" : "error " + std::to_string(e->code) + " " + e->message);
  });
  Frames(30);
  EXPECT_EQ(seen.Get(), std::vector<std::string>{"error 2 Network error."});
}

TEST_F(MobileAdsTest, ALoadSetToNeverAnswersNothing) {
  Start(R"({"mobile_ads": {"load_ms": "never"}})");
  InterstitialAd::Load("unit-i", AdRequest::Builder().Build(), [this](std::shared_ptr<InterstitialAd>, std::optional<AdError>) { seen.Add("answer"); });
  // 120 frames are 2 s, far beyond the default latency, so a late answer would show up.
  Frames(120);
  EXPECT_TRUE(seen.Get().empty());
}

TEST_F(MobileAdsTest, AFullScreenAdOwnsThePointerUntilItsCloseButtonIsTapped) {
  Start(R"({"mobile_ads": {"paid": {"precision": 2, "value_micros": 4200}}})");
  std::shared_ptr<InterstitialAd> ad;
  std::mutex m;
  InterstitialAd::Load("unit-i", AdRequest::Builder().Build(), [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) {
    std::lock_guard l(m);
    ad = a;
  });
  Frames(30);
  ASSERT_TRUE(ad && ad->CanShowAd());
  Watch(*ad);
  ad->Show();
  Frames(2);
  EXPECT_EQ(sdk().fullScreenAd(), ad);
  EXPECT_EQ(seen.Get(), (std::vector<std::string>{"impression", "paid 2 4200"}));
  // A point away from the close button: the ad takes the event and stays open.
  plat::PointerEvent elsewhere{plat::PointerEvent::Type::Up, {100, 400}};
  EXPECT_TRUE(sdk().OnPointer(elsewhere)) << "the game below never sees it";
  EXPECT_EQ(sdk().fullScreenAd(), ad);
  ad->Show();  // a second show of the same ad
  Frames(2);
  // The second Show fails with an event and leaves the first showing as it was, so the close
  // button still works afterwards.
  EXPECT_EQ(seen.Get().back(), "show failed: The ad has already been shown.");
  TapClose();
  Frames(2);
  EXPECT_EQ(sdk().fullScreenAd(), nullptr);
  EXPECT_EQ(seen.Get().back(), "closed");
  EXPECT_FALSE(sdk().OnPointer(elsewhere)) << "the pointer is the game's again";
}

TEST_F(MobileAdsTest, TheRewardComesWhenTheCountdownEndsInTheSettingsOrder) {
  struct Case {
    const char* order;
    bool watch;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"before_close", true, {"reward", "closed"}},
      {"after_close", true, {"closed", "reward"}},
      {"after_close", false, {"closed"}},
  };
  for (const Case& c : cases) {
    Start(std::string(R"({"mobile_ads": {"rewarded_sec": 1, "reward_delay_ms": 100, "reward_order": ")") + c.order + "\"}}");
    // The fixture lives through all the cases, so the events of the last one have to go.
    seen.events.clear();
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad) << c.order;
    ad->events.OnAdFullScreenContentClosed = [this] { seen.Add("closed"); };
    ad->Show([this](const Reward&) { seen.Add("reward"); });
    // The countdown of 1 s takes 60 frames and the reward delay of 100 ms another 6, so 70 frames
    // cover both before the tap. 30 frames close the ad halfway through the countdown.
    Frames(c.watch ? 70 : 30);
    TapClose();
    // Leaves time for the close event and, in the "after_close" case, for the 6 frames of reward
    // delay that follow it.
    Frames(20);
    EXPECT_EQ(seen.Get(), c.expected) << c.order << (c.watch ? " watched" : " closed early");
    // Ends this case's engine before the next Start. Without it, Start would replace the folder
    // while the old engine was still running on it.
    TearDown();
  }
}

}  // namespace
