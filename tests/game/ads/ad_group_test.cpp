// Units, groups, the request centre and the monitor on a null network: cool-downs and time-outs,
// the fallback walk, shared units, request order and the concurrency limit.
#include <gtest/gtest.h>

#include "ad_layer_fixture.h"
#include "game/ads/ad_center.h"
#include "game/ads/ad_group.h"
#include "game/ads/ad_monitor.h"
#include "game/ads/ad_req_center.h"
#include "game/ads/ad_util.h"

namespace {

using namespace tangent::Ad;
using testkit::UnitJson;

// Adds helpers for one group of three units, a direct load of a group, and a unit that has just
// failed. Tests move the clock with At and deliver queued unit events to the groups with Pump.
class AdGroups : public testkit::AdLayerTest {
 protected:
  // Units a, b, c (interstitials, reqcd 20) in group g = [a, b, c].
  void DeployAbc(int cooldown = 0) {
    // The weights 3, 2, 1 fall in the same order as the group's list. The cooldown argument
    // belongs to the group; the 20 s reqcd belongs to each unit.
    ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("a", "interstitial", 3, 20) + "," + UnitJson("b", "interstitial", 2, 20) + "," +
                       UnitJson("c", "interstitial", 1, 20) + "],\"groups\":[{\"code\":\"g\",\"cooldown\":" + std::to_string(cooldown) +
                       ",\"units\":[{\"unit\":\"a\"},{\"unit\":\"b\"},{\"unit\":\"c\"}]}]}"));
  }
  // Returns the word LoadSingleUnit writes: "add" for a new request, "exist" when a unit is
  // already loading or loaded, "cd" when every unit is cooling down. The code must name a deployed
  // group, as the pointer is used unchecked.
  std::string LoadGroup(const char* code) {
    std::string result;
    ADGroup::FetchGroup(code)->LoadSingleUnit(result);
    return result;
  }
  // Requested and failed at `when`, so on cool-down until when + 20.
  void FailAt(testkit::FakeUnit& unit, float when) {
    At(when);
    // The unit is asked directly and not through its group, so its failure does not make the group
    // move on to the next unit.
    unit.Request(false, -1);
    unit.Fail();
    Pump();
  }
};

TEST_F(AdGroups, AFailedUnitCoolsDownForItsReqcd) {
  DeployAbc();
  FailAt(Unit("a"), 100);
  At(119.9f);
  EXPECT_TRUE(Unit("a").onReqCD());
  // The end is exclusive: 100 + 20 = 120 is already free. The unit still counts as failed, because
  // that state does not end with the cool-down.
  At(120);
  EXPECT_FALSE(Unit("a").onReqCD());
  EXPECT_TRUE(Unit("a").failed());
}

TEST_F(AdGroups, ALoadOvertimeAfterSixtySecondsOrTheDocumentsTimeOut) {
  DeployAbc();
  At(10);
  EXPECT_EQ(LoadGroup("g"), "add");
  // The load began at 10, so 59.5 s have passed here, just under the standard 60.
  At(69.5f);
  EXPECT_FALSE(Unit("a").isLoadOvertime());
  At(71);
  EXPECT_TRUE(Unit("a").isLoadOvertime()) << "61 s after its start";
  ASSERT_TRUE(Deploy("{\"unitStandLoadSec\":90,\"units\":[" + UnitJson("a", "interstitial") + "],\"groups\":[{\"code\":\"g\",\"units\":[{\"unit\":\"a\"}]}]}"));
  // The clock is set back to 10 so that the same 61 s can be measured against the longer time-out.
  At(10);
  LoadGroup("g");
  At(71);
  EXPECT_FALSE(Unit("a").isLoadOvertime()) << "the document's time-out is 90 s";
}

TEST_F(AdGroups, LoadResultsExistAddAndCd) {
  DeployAbc();
  At(1);
  EXPECT_EQ(LoadGroup("g"), "add");
  EXPECT_EQ(LoadGroup("g"), "exist") << "a is loading";
  Unit("a").Loaded();
  Pump();
  EXPECT_EQ(LoadGroup("g"), "exist");
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"a"}));

  // Deploying again gives units without their earlier load state, but loadOrder belongs to the
  // test and has to be cleared by hand.
  DeployAbc();
  loadOrder.clear();
  FailAt(Unit("a"), 5);
  EXPECT_EQ(LoadGroup("g"), "add");
  EXPECT_EQ(loadOrder.back(), "b") << "a on cool-down, b free";

  DeployAbc();
  loadOrder.clear();
  FailAt(Unit("a"), 5);
  FailAt(Unit("b"), 5);
  FailAt(Unit("c"), 5);
  // The direct requests made by FailAt are in loadOrder too; without this the check for an empty
  // list would see a, b and c.
  loadOrder.clear();
  EXPECT_EQ(LoadGroup("g"), "cd");
  EXPECT_TRUE(loadOrder.empty());
}

TEST_F(AdGroups, AFailureWalksPastCoolingUnitsToTheNextFreeOne) {
  DeployAbc();
  // b cools down until 21, and the clock stays at 1 for the rest of the test.
  FailAt(Unit("b"), 1);
  loadOrder.clear();
  EXPECT_EQ(LoadGroup("g"), "add");
  ASSERT_EQ(loadOrder, (std::vector<std::string>{"a"}));
  Unit("a").Fail();
  Pump();
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"a", "c"})) << "b is cooling down";
  // The group's subscription moves along with the walk: it now listens to c and has let go of a.
  EXPECT_TRUE(ADCenter::HasSubscribe("g", "c"));
  EXPECT_FALSE(ADCenter::HasSubscribe("g", "a"));
}

TEST_F(AdGroups, TheLastUnitFailingEndsTheWalk) {
  DeployAbc();
  int allFailed = 0;
  // Subscribed before the load so that the counter sees the whole walk. It must end at 1: the
  // failures of a and b only move the group on, and c's failure reports the group as failed.
  ADGroup::FetchGroup("g")->calleeFailed.Add([&](const std::string& code) {
    EXPECT_EQ(code, "g");
    ++allFailed;
  });
  At(1);
  LoadGroup("g");
  for (const char* code : {"a", "b", "c"}) {
    Unit(code).Fail();
    Pump();
  }
  EXPECT_EQ(allFailed, 1);
  // The walk does not start over at a after c.
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AdGroups, ASharedUnitsCloseGoesToTheGroupThatShowedIt) {
  ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("s", "reward.video") + "," + UnitJson("t", "reward.video") +
                     "],\"groups\":[{\"code\":\"g1\",\"units\":[{\"unit\":\"s\"}]},{\"code\":\"g2\",\"units\":[{\"unit\":\"s\"},{\"unit\":\"t\"}]}]}"));
  At(1);
  // g1 requests s, and g2 later finds it loaded. Unit t is only g2's second choice and is not
  // requested.
  LoadGroup("g1");
  Unit("s").Loaded();
  Pump();
  EXPECT_EQ(LoadGroup("g2"), "exist") << "g2 waits on the same loaded unit";
  int g1Closed = 0, g2Closed = 0;
  ADGroup::FetchGroup("g1")->calleeClose.Add([&](bool) { ++g1Closed; });
  ADGroup::FetchGroup("g2")->calleeClose.Add([&](bool) { ++g2Closed; });
  // Showing through g1 is what makes the later close belong to g1, although both groups wait on s.
  ADGroup::FetchGroup("g1")->Show("scn");
  Unit("s").Impression();
  // Drops the first load of s, so what remains afterwards is the reload alone.
  loadOrder.clear();
  Unit("s").Close();
  Pump();
  EXPECT_EQ(g1Closed, 1);
  EXPECT_EQ(g2Closed, 0);
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"s"})) << "g2 had no loaded unit left, so it reloads";
  EXPECT_TRUE(ADGroup::FetchGroup("g1")->calleeClose.empty()) << "single use";
}

TEST_F(AdGroups, ABannerThatFailsIsRebuiltBeforeTheNextUnitIsTried) {
  ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("b1", "banner", 0, 30) + "," + UnitJson("b2", "banner", 0, 30) +
                     "],\"groups\":[{\"code\":\"bg\",\"units\":[{\"unit\":\"b1\"},{\"unit\":\"b2\"}]}]}"));
  // The deployment makes a BannerGroup for banner units, and the rebuilding checked below belongs
  // to banners.
  ASSERT_NE(dynamic_cast<BannerGroup*>(ADGroup::FetchGroup("bg")), nullptr);
  At(1);
  LoadGroup("bg");
  Unit("b1").Fail();
  // Fail only queues the event. The rebuild of b1 and the request for b2 both happen in the Pump
  // that follows.
  EXPECT_EQ(Unit("b1").rebuilds, 0);
  Pump();
  EXPECT_EQ(Unit("b1").rebuilds, 1);
  EXPECT_EQ(loadOrder, (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(AdGroups, PendingLoadsGoOutHeaviestFirst) {
  std::string units, refs;
  // Five units take all five slots, so the three light ones asked for afterwards have to wait.
  for (int i = 0; i < 5; ++i) units += UnitJson("busy" + std::to_string(i), "banner", 100) + ",";
  units += UnitJson("w1", "banner", 1) + "," + UnitJson("w5", "banner", 5) + "," + UnitJson("w3", "banner", 3);
  ASSERT_TRUE(Deploy("{\"units\":[" + units + "]}"));
  At(1);
  for (int i = 0; i < 5; ++i) Unit("busy" + std::to_string(i)).Request(false, -1);
  // Requested in the order 1, 5, 3, which is neither rising nor falling, so the expected order can
  // come only from sorting by weight.
  for (const char* code : {"w1", "w5", "w3"}) Unit(code).Request(false, -1);
  EXPECT_EQ(AdReqCenter::inst().curLoadingCnt(), 5);
  EXPECT_EQ(loadOrder.size(), 5u) << "five in flight at most";
  // Each answer frees one slot, and one waiting load goes out for it.
  for (int i = 0; i < 3; ++i) {
    Unit("busy" + std::to_string(i)).Loaded();
    Pump();
  }
  EXPECT_EQ(std::vector<std::string>(loadOrder.begin() + 5, loadOrder.end()), (std::vector<std::string>{"w5", "w3", "w1"}));
}

TEST_F(AdGroups, ALoadThatNeverAnswersGivesItsSlotBackAtItsTimeOut) {
  std::string units;
  for (int i = 0; i < 6; ++i) units += (i ? "," : "") + UnitJson("u" + std::to_string(i), "banner");
  ASSERT_TRUE(Deploy("{\"units\":[" + units + "]}"));
  At(1);
  // Six requests meet five slots, so u5 waits.
  for (int i = 0; i < 6; ++i) Unit("u" + std::to_string(i)).Request(false, -1);
  EXPECT_EQ(loadOrder.size(), 5u);
  At(30);
  AdReqCenter::inst().OnUpdate();
  EXPECT_EQ(loadOrder.size(), 5u) << "still within the time-out";
  // At 62 the first five loads are 61 s old, past the 60 s time-out. OnUpdate gives their slots
  // back and sends u5.
  At(62);
  AdReqCenter::inst().OnUpdate();
  EXPECT_EQ(loadOrder.size(), 6u);
  // A late answer of a given-up load does not free a second slot.
  Unit("u0").Loaded();
  Pump();
  // The one load still counted is u5. Had the late answer of u0 freed a slot as well, the count
  // would be 0.
  EXPECT_EQ(AdReqCenter::inst().curLoadingCnt(), 1);
}

// A limit raised because every slot stayed busy past the load time-out comes back down by one
// with each load's feedback, and never below the standard five.
TEST_F(AdGroups, ARaisedConcurrencyLimitComesBackDownWithFeedbackNeverBelowFive) {
  std::string units;
  for (int i = 0; i < 5; ++i) units += (i ? "," : "") + UnitJson("u" + std::to_string(i), "banner");
  ASSERT_TRUE(Deploy("{\"units\":[" + units + "]}"));
  At(1);
  for (int i = 0; i < 5; ++i) Unit("u" + std::to_string(i)).Request(false, -1);
  AdReqCenter& centre = AdReqCenter::inst();
  ASSERT_EQ(centre.curLoadingCnt(), 5);
  At(62);  // every slot busy for longer than the load time-out since the last dispatch
  // With all five slots overdue, the check raises the limit by one, from 5 to 6.
  centre.ConcurrentExpandsionCheck();
  ASSERT_EQ(centre.maxCnt(), 6);
  std::vector<int> limits;
  for (int i = 0; i < 3; ++i) {
    Unit("u" + std::to_string(i)).Loaded();
    Pump();
    limits.push_back(centre.maxCnt());
  }
  // The first answer brings 6 down to 5, and the next two leave it there.
  EXPECT_EQ(limits, (std::vector<int>{5, 5, 5}));
}

// A group's cool-down counts from its ad's close as well as from its show: a video watched for
// 50 s leaves the whole cool-down after it.
TEST_F(AdGroups, AGroupsCoolDownRestartsWhenItsAdCloses) {
  ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("a", "interstitial") +
                     "],\"groups\":[{\"code\":\"g\",\"cooldown\":60,\"units\":[{\"unit\":\"a\"}]}]}"));
  At(200);
  LoadGroup("g");
  Unit("a").Loaded();
  Pump();
  ADGroup::FetchGroup("g")->Show("scn");
  // The two starting points now give different ends: 200 + 60 = 260 from the show, 250 + 60 = 310
  // from the close. The check at 300 lies between them, so it tells which one counts.
  At(250);
  Unit("a").Close();
  Pump();
  At(300);
  EXPECT_TRUE(AdMonitor::InGlobalGroupShowCD(60)) << "60 s after the show, but only 50 s after the close";
  At(311);
  EXPECT_FALSE(AdMonitor::InGlobalGroupShowCD(60));
}

TEST_F(AdGroups, GroupsWithTheSameCoolDownShareItsTimer) {
  ASSERT_TRUE(Deploy("{\"units\":[" + UnitJson("a", "interstitial") + "," + UnitJson("b", "interstitial") +
                     "],\"groups\":[{\"code\":\"g1\",\"cooldown\":60,\"units\":[{\"unit\":\"a\"}]},"
                     "{\"code\":\"g2\",\"cooldown\":60,\"units\":[{\"unit\":\"b\"}]}]}"));
  // At deployment the timer reads 60: the first show is allowed from 120 on.
  At(119);
  EXPECT_TRUE(AdMonitor::InGlobalGroupShowCD(60));
  // 60 + 60 = 120, and the end itself is already free.
  At(120);
  EXPECT_FALSE(AdMonitor::InGlobalGroupShowCD(60));
  At(200);
  LoadGroup("g1");
  Unit("a").Loaded();
  Pump();
  // Only g1 shows an ad. The timer is looked up by the length of the cool-down and not by the
  // group's code, so g2 has to wait too, until 200 + 60 = 260.
  ADGroup::FetchGroup("g1")->Show("scn");
  At(259);
  EXPECT_TRUE(AdMonitor::InGlobalGroupShowCD(60)) << "g2 shares g1's timer";
  At(260);
  EXPECT_FALSE(AdMonitor::InGlobalGroupShowCD(60));
  // A cool-down of 0 does not block, whatever was shown before.
  EXPECT_FALSE(AdMonitor::InGlobalGroupShowCD(0));
}

TEST_F(AdGroups, UnitFactsReachAnalyticsWithTheirSourceAndCode) {
  DeployAbc();
  At(10);
  LoadGroup("g");
  At(12.5f);
  // No Pump follows, so these events must be recorded as the unit reports them. The load time is
  // 12.5 - 10 = 2.5 s.
  Unit("a").Loaded();
  Unit("a").Paid(3, 12345);
  ASSERT_EQ(Events("ad_request").size(), 1u);
  EXPECT_EQ(Events("ad_request")[0].source, "admob");
  EXPECT_EQ(Events("ad_request")[0].unit, "a");
  ASSERT_EQ(Events("ad_loaded").size(), 1u);
  EXPECT_DOUBLE_EQ(Events("ad_loaded")[0].loadSec, 2.5);
  EXPECT_EQ(Events("ad_loaded")[0].reason, "");
  // The paid amount arrives in millionths: 12345 / 1,000,000 = 0.012345. The type 3 is passed on
  // unchanged.
  EXPECT_DOUBLE_EQ(Events("ad_paid")[0].paidValue, 0.012345);
  EXPECT_EQ(Events("ad_paid")[0].paidType, 3);
  EXPECT_EQ(Events("ad_paid")[0].adType, static_cast<int>(AD_TYPE::INTERSTITIAL));
  // A load never started through LoadAd records no "ad_loaded"; an empty error text no "ad_error".
  Unit("b").Loaded();
  // The empty text keeps the event out of analytics, but the unit is still marked as failed.
  Unit("c").Fail("");
  EXPECT_EQ(Events("ad_loaded").size(), 1u);
  EXPECT_TRUE(Events("ad_error").empty());
  EXPECT_TRUE(Unit("c").failed());
}

}  // namespace
