// Ad scenes and the trader: which group a scene shows from, what a caller hears, what a load
// asks for, and the show log of the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ad_layer_fixture.h"
#include "game/ads/ad_group.h"
#include "game/ads/ad_labor.h"
#include "game/ads/ad_shown_log.h"
#include "game/ads/ad_trader.h"
#include "game/ads/ad_util.h"
#include "game/ads/ad_windows.h"

namespace {

using namespace tangent::Ad;
using testkit::UnitJson;

// Gives each test the same deployed set of units, groups and scenes, with the clock at 1 and
// nothing loaded by the network yet.
class AdScenes : public testkit::AdLayerTest {
 protected:
  void SetUp() override {
    // Videos v1 (group gv) and v2 (group gv2); interstitials i1 (gi, cool-down 60) and i2 (gi2).
    ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("v1", "reward.video") + "," + UnitJson("v2", "reward.video") + "," +
                       UnitJson("i1", "interstitial") + "," + UnitJson("i2", "interstitial") +
                       "],\"groups\":[{\"code\":\"gv\",\"units\":[{\"unit\":\"v1\"}]},{\"code\":\"gv2\",\"units\":[{\"unit\":\"v2\"}]},"
                       "{\"code\":\"gi\",\"cooldown\":60,\"units\":[{\"unit\":\"i1\"}]},{\"code\":\"gi2\",\"units\":[{\"unit\":\"i2\"}]}],"
                       "\"scenes\":[{\"code\":\"scn_video_relive\",\"groups\":[{\"group\":\"gv\"}]},"
                       "{\"code\":\"scn_insert_game_start\",\"groups\":[{\"group\":\"gi\"},{\"group\":\"gi2\"}]},"
                       "{\"code\":\"daily\",\"groups\":[{\"group\":\"gv\",\"policy\":2,\"weight\":3},{\"group\":\"gv2\"}]}]}"));
    // Runs what the deployment left due by second 1, so a test starts from a settled layer.
    At(1);
  }
  // Asks for the scene's ads and then answers for the network. The units named should be ones the
  // scene uses; a unit left out stays without an answer. The pump at the end delivers what the
  // units handed to the main thread, and only then can the scene show them.
  void LoadAndFill(const char* scene, std::initializer_list<const char*> units) {
    ADTrader::inst().Load(scene);
    for (const char* u : units) Unit(u).Loaded();
    Pump();
  }
  ADTrader& trader() { return ADTrader::inst(); }
};

TEST_F(AdScenes, AVideoCallerWithNothingLoadedHearsFalseAtOnce) {
  std::vector<bool> heard;
  // There is no pump before the check, so the answer has to come from inside the call.
  trader().ShowVideo("scn_video_relive", [&](bool r) { heard.push_back(r); });
  EXPECT_EQ(heard, std::vector<bool>{false});
  ASSERT_EQ(Events("ad_scene_show").size(), 1u);
  EXPECT_EQ(Events("ad_scene_show")[0].reason, "fail");
  EXPECT_EQ(Events("ad_scene_show")[0].scene, "scn_video_relive");
}

TEST_F(AdScenes, AnInterstitialCallerWithNothingLoadedIsNeverCalled) {
  int called = 0;
  trader().Show("scn_insert_game_start", [&] { ++called; });
  Pump();
  EXPECT_EQ(called, 0);
  // Not even by a later show's close.
  At(200);
  LoadAndFill("scn_insert_game_start", {"i1"});
  // This show passes no callback, so if the counter moved at the close below, the callback of the
  // failed first show must have been kept.
  trader().Show("scn_insert_game_start");
  Unit("i1").Close();
  Pump();
  EXPECT_EQ(called, 0);
}

TEST_F(AdScenes, AWatchedVideoRewardsAndAnUnwatchedOneDoesNot) {
  // The watched round comes first, and the log checks at the end rely on that: entry 0 is the
  // rewarded show and entry 1 the other. The second round also proves that a closed unit can be
  // loaded and shown again.
  for (bool watched : {true, false}) {
    LoadAndFill("scn_video_relive", {"v1"});
    ASSERT_TRUE(trader().IsAvaiable("scn_video_relive"));
    std::vector<bool> heard;
    trader().ShowVideo("scn_video_relive", [&](bool r) { heard.push_back(r); });
    EXPECT_TRUE(heard.empty()) << "told when it closes";
    Unit("v1").Impression();
    // The reward has to arrive before the close, since the caller is told its result when the
    // close is pumped.
    if (watched) Unit("v1").Reward();
    Unit("v1").Close();
    Pump();
    EXPECT_EQ(heard, std::vector<bool>{watched});
  }
  const auto shown = nlohmann::json::parse(AdShownLog::Json());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["result"], "show");
  EXPECT_EQ(shown[0]["reward"], true);
  EXPECT_EQ(shown[1]["reward"], false);
}

TEST_F(AdScenes, AGroupCoolingDownIsPassedForTheNextOne) {
  // Both units are filled, so i1 is passed over for its group's cool-down and not for lack of an
  // ad.
  LoadAndFill("scn_insert_game_start", {"i1", "i2"});
  At(100);  // gi (cool-down 60) may show from 120 on
  ASSERT_TRUE(trader().IsAvaiable("scn_insert_game_start"));
  trader().Show("scn_insert_game_start");
  EXPECT_TRUE(Unit("i2").showing());
  EXPECT_FALSE(Unit("i1").showing());
  EXPECT_EQ(Unit("i2").lastGroupShown(), "gi2");
  EXPECT_EQ(Events("ad_scene_show").back().reason, "show");
}

TEST_F(AdScenes, ALoadOfAFullSceneReportsExist) {
  LoadAndFill("scn_insert_game_start", {"i1", "i2"});
  // The first check record comes from the load inside LoadAndFill, when the units were still
  // empty; the last one, below, comes from the repeated load.
  EXPECT_EQ(Events("ad_check").front().reason, "add");
  trader().Load("scn_insert_game_start");
  EXPECT_EQ(Events("ad_check").back().reason, "exist");
  EXPECT_EQ(Events("ad_check").back().source, "");
  EXPECT_EQ(Events("ad_check").back().scene, "scn_insert_game_start");
}

TEST_F(AdScenes, ADailyLimitedGroupUnderItsLimitIsLoadedAlone) {
  // Forgets loads recorded during the set-up, so the comparison covers this one request.
  loadOrder.clear();
  // In this scene gv has policy 2 and weight 3, and no show of it has been saved yet. Being under
  // its limit, it is the one group asked, although gv2 stands next in the list.
  trader().Load("daily");
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"v1"})) << "gv2 is not asked";
  EXPECT_EQ(Events("ad_check").back().reason, "no_group");
  // A show from that group records one show under "scene_group".
  std::vector<std::string> saved;
  // Set before the show, because the show is what calls it. The key joins scene and group with an
  // underscore: daily and gv give daily_gv.
  ADUtil::calleeShowOnce4DailySave() = [&](const std::string& key) { saved.push_back(key); };
  Unit("v1").Loaded();
  Pump();
  // A show without a callback is counted as well.
  trader().ShowVideo("daily", nullptr);
  EXPECT_EQ(saved, std::vector<std::string>{"daily_gv"});
}

TEST_F(AdScenes, UnknownScenesAreIgnored) {
  EXPECT_FALSE(trader().IsAvaiable("scn_nowhere"));
  trader().Load("scn_nowhere");
  int called = 0;
  trader().Show("scn_nowhere", [&] { ++called; });
  EXPECT_EQ(called, 0);
  // An unknown scene is dropped before the load gets as far as a check record.
  EXPECT_TRUE(Events("ad_check").empty());
}

TEST_F(AdScenes, TheReviveButtonOpensTheTipWhenNoVideoIsReadyAndStillAsksForTheShow) {
  int tips = 0;
  AdWindows::SetNoAdTipOpener([&] { ++tips; });
  std::vector<bool> heard;
  // With v1 not loaded, one press does three things: it opens the tip, asks for a video and still
  // calls the show, which answers false at once.
  AdLabor::ShowVideoOrTip("scn_video_relive", [&](bool r) { heard.push_back(r); });
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(Events("ad_check").back().scene, "scn_video_relive") << "a video is asked for";
  Unit("v1").Loaded();
  Pump();
  // Now v1 is ready, so the tip count stays at 1. The video is not closed here, so this caller's
  // answer is not checked.
  AdLabor::ShowVideoOrTip("scn_video_relive", [&](bool r) { heard.push_back(r); });
  EXPECT_EQ(tips, 1) << "a video was ready";
}

TEST_F(AdScenes, TwoShowsAtOnceGiveTheSecondCallerFalse) {
  LoadAndFill("scn_video_relive", {"v1"});
  std::vector<bool> first, second;
  trader().ShowVideo("scn_video_relive", [&](bool r) { first.push_back(r); });
  // v1 is already showing for the first caller, so the second gets its answer without waiting for
  // any close.
  trader().ShowVideo("scn_video_relive", [&](bool r) { second.push_back(r); });
  EXPECT_EQ(second, std::vector<bool>{false});
  // The first caller must still get its reward, which shows that the refused call did not replace
  // its callback.
  Unit("v1").Reward();
  Unit("v1").Close();
  Pump();
  EXPECT_EQ(first, std::vector<bool>{true});
}

// Only one full-screen ad at a time: an interstitial asked for while a video is on screen shows
// nothing, and shows once the video has closed.
TEST_F(AdScenes, OnlyOneFullScreenAdIsShownAtATime) {
  LoadAndFill("scn_video_relive", {"v1"});
  // The interstitials are filled before the video starts, so the refusal below can only be due to
  // the video on screen.
  LoadAndFill("scn_insert_game_start", {"i1", "i2"});
  std::vector<bool> video;
  trader().ShowVideo("scn_video_relive", [&](bool r) { video.push_back(r); });
  ASSERT_TRUE(Unit("v1").showing());
  int interstitials = 0;
  trader().Show("scn_insert_game_start", [&] { ++interstitials; });
  EXPECT_FALSE(Unit("i1").showing());
  EXPECT_FALSE(Unit("i2").showing());
  Unit("v1").Reward();
  Unit("v1").Close();
  Pump();
  EXPECT_EQ(video, std::vector<bool>{true});
  // The caller has to ask again after the close has been pumped. Either unit will do, since the
  // choice of group is not what is tested here.
  trader().Show("scn_insert_game_start", [&] { ++interstitials; });
  EXPECT_TRUE(Unit("i1").showing() || Unit("i2").showing()) << "with the video gone the interstitial shows";
}

}  // namespace
