// The ad layer end to end on the mobile-ads stand-in: the agent, the Google adapters, the
// main-thread dispatcher and the test ads' own close button, driven frame by frame.
#include <gtest/gtest.h>

#include "game/ads/ad_agent.h"
#include "game/ads/ad_group.h"
#include "game/ads/ad_trader.h"
#include "game/ads/ad_unit_base.h"
#include "game/ads/adapters/ggo_banner_view.h"
#include "game/ads/adapters/ggo_native_view.h"
#include "game/core/core.h"
#include "game/core/main_thread_dispatcher.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/sdk/qa_settings.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace {

using namespace tangent::Ad;

// The writable folder comes before the engine, which reads it as it starts.
class QaFolder {
 public:
  testkit::WritableFolder dir;
};

// One unit per format, each alone in its group and scene, so a failure has no other unit to fall
// back on. Only v1 and i1 have a cool-down; b1 and n1 may be asked again at once.
constexpr const char* kCfg = R"({
  "units": [
    {"code": "v1", "unit": "ca-app-pub-3940256099942544/5224354917", "platform": "admob", "format": "reward.video", "reqcd": 20},
    {"code": "i1", "unit": "ca-app-pub-3940256099942544/1033173712", "platform": "admob", "format": "interstitial", "reqcd": 20},
    {"code": "b1", "unit": "ca-app-pub-3940256099942544/6300978111", "platform": "admob", "format": "banner"},
    {"code": "n1", "unit": "ca-app-pub-3940256099942544/2247696110", "platform": "admob", "format": "native"}
  ],
  "groups": [
    {"code": "gv", "units": [{"unit": "v1"}]}, {"code": "gi", "units": [{"unit": "i1"}]},
    {"code": "gb", "units": [{"unit": "b1"}]}, {"code": "gn", "units": [{"unit": "n1"}]}
  ],
  "scenes": [
    {"code": "scn_video_relive", "groups": [{"group": "gv"}]},
    {"code": "scn_insert_game_start", "groups": [{"group": "gi"}]},
    {"code": "scn_banner", "groups": [{"group": "gb"}]},
    {"code": "scn_native", "groups": [{"group": "gn"}]}
  ]})";

class AdFlow : public QaFolder, public testkit::EngineTest {
 protected:
  // Writes the QA settings, then starts the layer as the game does, on kCfg.
  void Start(const std::string& qa) {
    dir.Write(plat::sdk::QaSettings::kFileName, qa);
    scene().CreateObject("Core").AddComponent<tangent::Core>();
    scene().CreateObject("MainThreadDispatcher").AddComponent<tangent::MainThreadDispatcher>();
    scene().CreateObject("AdAgent").AddComponent<AdAgent>();
    Frames(1);
    AdAgent::inst().InitAd();
    ASSERT_TRUE(ADTrader::inst().Deploy(kCfg));
  }
  ADTrader& trader() { return ADTrader::inst(); }
  plat::sdk::mobileads::MobileAds& sdk() { return *plat::sdk::mobileads::MobileAds::Find(); }
  void TapClose() {
    const auto c = sdk().closeButton();
    TapOverFrames({c.x + c.w / 2, c.y + c.h / 2});
  }
  std::string State(const char* code) { return Name(ADUnitBase::FetchUnit(code)->state()); }
};

// order goes into the settings as reward_order and says whether the reward comes before or after
// the close. watch says whether the video is seen to its end, and is also the answer the caller
// should hear.
struct VideoCase {
  const char* order;
  bool watch;
};

class AdFlowVideo : public AdFlow, public ::testing::WithParamInterface<VideoCase> {};

// The video lasts 1 s: 65 frames see it through, 20 leave it early. The reward comes 300 ms late,
// so in the "after_close" order the close arrives while the outcome is still open.
TEST_P(AdFlowVideo, AVideoWatchedToItsEndRewardsInEitherOrderAndOneClosedEarlyDoesNot) {
  const VideoCase c = GetParam();
  Start(std::string(R"({"mobile_ads": {"rewarded_sec": 1, "reward_delay_ms": 300, "reward_order": ")") + c.order + "\"}}");
  trader().Load("scn_video_relive");
  Frames(30);
  ASSERT_TRUE(trader().IsAvaiable("scn_video_relive"));
  std::vector<bool> heard;
  trader().ShowVideo("scn_video_relive", [&](bool r) { heard.push_back(r); });
  Frames(2);
  ASSERT_NE(sdk().fullScreenAd(), nullptr) << "the test ad is up";
  EXPECT_EQ(State("v1"), "IMPRESSION");
  Frames(c.watch ? 65 : 20);
  TapClose();
  // Fails only for a watched video with the reward after the close when an answer has already been
  // given. That answer would have been a premature "no reward".
  EXPECT_TRUE(heard.empty() || !c.watch || std::string(c.order) == "before_close") << "a late reward is waited for";
  Frames(90);  // past the reward's delay and the close's grace
  // Comparing the whole list checks the value and also that the caller is told exactly once.
  EXPECT_EQ(heard, std::vector<bool>{c.watch});
  EXPECT_EQ(State("v1"), "CLOSED");
}

// Both orders, each watched and closed early, so an early close is shown to give no reward in
// either order.
INSTANTIATE_TEST_SUITE_P(RewardOrders, AdFlowVideo,
                         ::testing::Values(VideoCase{"before_close", true}, VideoCase{"after_close", true}, VideoCase{"after_close", false},
                                           VideoCase{"before_close", false}));

// A close's grace belongs to its own show: the first video's grace runs out while the second,
// watched to its end, still waits for its late reward, and the second is rewarded all the same.
TEST_F(AdFlow, AnEarlierShowsGraceNeverClosesALaterVideo) {
  Start(R"({"mobile_ads": {"rewarded_sec": 0.1, "reward_delay_ms": 500, "reward_order": "after_close", "load_ms": 100}})");
  auto showAndWatch = [&](std::vector<bool>& heard) {
    trader().Load("scn_video_relive");
    for (int i = 0; i < 60 && !trader().IsAvaiable("scn_video_relive"); ++i) Frames(1);
    ASSERT_TRUE(trader().IsAvaiable("scn_video_relive"));
    trader().ShowVideo("scn_video_relive", [&heard](bool r) { heard.push_back(r); });
    Frames(10);  // past its 0.1 s
    TapClose();  // its reward comes 0.5 s after this close; the close's grace is 1 s
  };
  std::vector<bool> first, second;
  showAndWatch(first);
  for (int i = 0; i < 60 && first.empty(); ++i) Frames(1);
  ASSERT_EQ(first, std::vector<bool>{true});
  showAndWatch(second);  // closed about 0.8 s after the first close
  Frames(90);
  EXPECT_EQ(second, std::vector<bool>{true});
}

// With fill 0 every load ends in ERROR, and each kind of show then answers in its own way: the
// video caller hears false, the native caller receives null, and the interstitial's close callback
// stays silent because nothing was opened.
TEST_F(AdFlow, WhenTheNetworkFillsNothingTheGameGoesOnWithoutAds) {
  Start(R"({"mobile_ads": {"fill": 0}})");
  for (const char* s : {"scn_video_relive", "scn_insert_game_start", "scn_banner", "scn_native"}) trader().Load(s);
  Frames(30);
  for (const char* code : {"v1", "i1", "b1", "n1"}) EXPECT_EQ(State(code), "ERROR") << code;
  std::vector<bool> heard;
  int interstitialClosed = 0;
  trader().ShowVideo("scn_video_relive", [&](bool r) { heard.push_back(r); });
  trader().Show("scn_insert_game_start", [&] { ++interstitialClosed; });
  // Starts as a wrapper around nothing, so the null checked below must have been handed over by
  // ShowNative and is not just the initial value.
  std::shared_ptr<INativeWrapper> native = std::make_shared<tangent::Ad::GgoNativeAdWrapper>(nullptr);
  trader().ShowNative("scn_native", [&](std::shared_ptr<INativeWrapper> w) { native = w; });
  trader().ShowBanner("scn_banner");
  Frames(30);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(interstitialClosed, 0);
  EXPECT_EQ(native, nullptr);
  EXPECT_EQ(sdk().fullScreenAd(), nullptr);
  // Still on cool-down: another load asks for nothing new.
  trader().Load("scn_video_relive");
  EXPECT_EQ(State("v1"), "ERROR");
}

TEST_F(AdFlow, AnInterstitialShowsClosesByItsButtonAndTellsItsCaller) {
  Start("{}");
  trader().Load("scn_insert_game_start");
  Frames(30);
  int closed = 0;
  trader().Show("scn_insert_game_start", [&] { ++closed; });
  Frames(2);
  ASSERT_NE(sdk().fullScreenAd(), nullptr);
  EXPECT_EQ(State("i1"), "IMPRESSION");
  TapOverFrames({640, 360});  // a tap on the ad itself does not close it
  EXPECT_NE(sdk().fullScreenAd(), nullptr);
  TapClose();
  // Leaves a few frames for the close to travel through the main-thread dispatcher to the caller.
  Frames(5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(State("i1"), "CLOSED");
}

// The wrapper belongs to the caller once handed over, and the unit no longer depends on it. The
// unit can fetch its next ad while the first is still on display, which is why the second load is
// checked before the wrapper is disposed.
TEST_F(AdFlow, ANativeUnitHandedOutIsLoadableAgainAtOnce) {
  Start("{}");
  trader().Load("scn_native");
  Frames(30);
  ASSERT_EQ(State("n1"), "LOADED");
  std::shared_ptr<INativeWrapper> wrapper;
  trader().ShowNative("scn_native", [&](std::shared_ptr<INativeWrapper> w) { wrapper = w; });
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->GetAdChannel(), AD_CHANNEL::GOOGLE);
  wrapper->Show(10, 10, 300, 300, NATIVE_STYLE::NORMAL);
  EXPECT_EQ(State("n1"), "CLOSED");
  std::string result;
  ADGroup::FetchGroup("gn")->LoadSingleUnit(result);
  // n1 has no reqcd, so no cool-down stands in the way and the answer is "add", not "cd".
  EXPECT_EQ(result, "add");
  Frames(30);
  EXPECT_EQ(State("n1"), "LOADED");
  wrapper->Dispose();
}

TEST_F(AdFlow, ABannerIsOnScreenOnceLoadedAndClosingAllBannersRebuildsIt) {
  Start("{}");
  trader().ShowBanner("scn_banner");  // still loading: nothing to show
  trader().Load("scn_banner");
  Frames(30);
  auto unit = std::dynamic_pointer_cast<GgoBannerView>(ADUnitBase::FetchUnit("b1"));
  ASSERT_TRUE(unit && unit->bannerView());
  EXPECT_EQ(State("b1"), "IMPRESSION");
  EXPECT_TRUE(unit->bannerView()->visible());
  trader().HideBanner("scn_banner");
  EXPECT_FALSE(unit->bannerView()->visible());
  trader().ShowBanner("scn_banner");
  EXPECT_TRUE(unit->bannerView()->visible());
  AdAgent::inst().CloseAllBanner();
  EXPECT_EQ(State("b1"), "INIT");
  EXPECT_EQ(unit->bannerView(), nullptr);
}

}  // namespace
