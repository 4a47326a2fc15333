// Reading and normalising the ad configuration: broken parts are reported and left out, the rest
// stands; names map in any letter case; country overrides and the per-network defaults.
#include <gtest/gtest.h>

#include "ad_layer_fixture.h"
#include "game/ads/ad_cfg.h"
#include "game/ads/ad_trader.h"
#include "game/ads/ad_unit_base.h"
#include "game/ads/ad_util.h"
#include "platform/resources/resources.h"

namespace {

using namespace tangent::Ad;
using testkit::UnitJson;

// Each argument is the inside of a JSON array, so a caller joins several objects with its own
// commas, and an empty string gives an empty array.
std::string Doc(const std::string& units, const std::string& groups, const std::string& scenes) {
  return "{\"units\":[" + units + "],\"groups\":[" + groups + "],\"scenes\":[" + scenes + "]}";
}

// Looks for a part of a message in any of the reported problems, so the tests depend neither on
// the full wording nor on the order of the reports.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(AdCfgReader, TextThatIsNotAnObjectGivesNoConfiguration) {
  // Valid JSON is refused too when its top level is an array or a number. The list of problems is
  // new for each text, so an earlier report cannot satisfy a later check.
  for (const char* text : {"", "not json", "[1,2]", "{\"units\": [", "42"}) {
    std::vector<std::string> problems;
    EXPECT_FALSE(ReadAdCfg(text, &problems)) << text;
    EXPECT_TRUE(Mentions(problems, "not a JSON object")) << text;
  }
}

TEST(AdCfgReader, BrokenPartsAreReportedAndLeftOutTheRestStands) {
  // The three counts are what must be left after reading. sceneRefs counts the group references of
  // the first scene only.
  struct Case {
    const char* what;
    std::string doc;
    const char* problem;
    std::size_t units, groups, sceneRefs;
  };
  // The sound chain is unit v1 in group g in scene s. Nearly every case adds or spoils one piece
  // of it, so the counts 1, 1, 1 show that the damage did not spread.
  const std::string good = UnitJson("v1", "reward.video");
  const std::string grp = "{\"code\":\"g\",\"units\":[{\"unit\":\"v1\"}]}";
  const std::string scn = "{\"code\":\"s\",\"groups\":[{\"group\":\"g\"}]}";
  // A bad format or a missing code costs the whole unit, while an out-of-range or mistyped number
  // costs only that field: v1 with a cool-down of -5 is still counted. In the last case no unit is
  // read, so group g has no known unit and is dropped, and then the scene's reference to g goes as
  // well, which gives 0, 0, 0.
  const Case cases[] = {
      {"unknown format", Doc(good + "," + UnitJson("x", "video"), grp, scn), "unknown format \"video\"", 1, 1, 1},
      {"negative cool-down", Doc(UnitJson("v1", "reward.video", 0, -5), grp, scn), "reqcd is out of range", 1, 1, 1},
      {"absurd weight", Doc("{\"code\":\"v1\",\"format\":\"banner\",\"weight\":1e12}", grp, scn), "weight is out of range", 1, 1, 1},
      {"wrong type", Doc("{\"code\":\"v1\",\"format\":\"banner\",\"weight\":\"high\"}", grp, scn), "weight must be a number", 1, 1, 1},
      {"duplicate unit", Doc(good + "," + good, grp, scn), "used twice", 1, 1, 1},
      {"unit without code", Doc(good + ",{\"format\":\"banner\"}", grp, scn), "code is missing", 1, 1, 1},
      {"empty group", Doc(good, grp + ",{\"code\":\"e\",\"units\":[]}", scn), "group e: no known unit", 1, 1, 1},
      {"group of missing units", Doc(good, grp + ",{\"code\":\"m\",\"units\":[{\"unit\":\"nope\"}]}", scn), "no unit \"nope\"", 1, 1, 1},
      {"scene naming a missing group", Doc(good, grp, "{\"code\":\"s\",\"groups\":[{\"group\":\"g\"},{\"group\":\"zz\"}]}"),
       "no group \"zz\"", 1, 1, 1},
      {"policy out of range", Doc(good, grp, "{\"code\":\"s\",\"groups\":[{\"group\":\"g\",\"policy\":9}]}"), "policy is out of range", 1, 1, 1},
      {"units not an array", "{\"units\":7,\"groups\":[" + grp + "],\"scenes\":[" + scn + "]}", "units must be an array", 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto cfg = ReadAdCfg(c.doc, &problems);
    // A document with broken parts still gives a configuration; a null result is for text that is
    // not an object at all.
    ASSERT_TRUE(cfg) << c.what;
    EXPECT_TRUE(Mentions(problems, c.problem)) << c.what << ": " << (problems.empty() ? "no problem" : problems[0]);
    EXPECT_EQ(cfg->units.size(), c.units) << c.what;
    EXPECT_EQ(cfg->groups.size(), c.groups) << c.what;
    const std::size_t refs = cfg->scenes.empty() ? 0 : cfg->scenes[0].groups.size();
    EXPECT_EQ(refs, c.sceneRefs) << c.what;
  }
}

TEST(AdCfgNames, FormatsAndNetworksMapInAnyLetterCase) {
  EXPECT_EQ(ADUtil::Name2AD_TYPE("REWARD.VIDEO"), AD_TYPE::VIDEO);
  EXPECT_EQ(ADUtil::Name2AD_TYPE("Native.Banner"), AD_TYPE::NATIVE_BANNER);
  // The full name "reward.video" is required, so "video" alone gives NONE. Networks differ: an
  // unknown name falls back to GOOGLE.
  EXPECT_EQ(ADUtil::Name2AD_TYPE("video"), AD_TYPE::NONE);
  EXPECT_EQ(ADUtil::Name2AD_CHANNEL("AdMob"), AD_CHANNEL::GOOGLE);
  EXPECT_EQ(ADUtil::Name2AD_CHANNEL("FaceBook"), AD_CHANNEL::FACEBOOK);
  EXPECT_EQ(ADUtil::Name2AD_CHANNEL("HUAWEI"), AD_CHANNEL::HUAWEI);
  EXPECT_EQ(ADUtil::Name2AD_CHANNEL("anything else"), AD_CHANNEL::GOOGLE);
}

using AdCfgFormat = testkit::AdLayerTest;

TEST_F(AdCfgFormat, FacebookUnitsGetTheirCoolDownAndTheLoadTimeOutFollowsTheDocument) {
  auto cfg = ReadAdCfg(
      "{\"unitStandLoadSec\":90,\"units\":[{\"code\":\"f\",\"platform\":\"facebook\",\"format\":\"banner\"},"
      "{\"code\":\"g\",\"platform\":\"admob\",\"format\":\"banner\"}]}",
      nullptr);
  ASSERT_TRUE(cfg);
  // Besides filling in adType, adChannel and the network's cool-down in the units, this call makes
  // the document's unitStandLoadSec the load time-out that unitLoadOvertimeSec returns.
  ADUtil::FormatAdCfg(*cfg);
  EXPECT_EQ(cfg->units[0].reqcd, 35);
  EXPECT_EQ(cfg->units[0].adChannel, AD_CHANNEL::FACEBOOK);
  EXPECT_EQ(cfg->units[1].reqcd, 0);
  EXPECT_EQ(cfg->units[1].adType, AD_TYPE::BANNER);
  EXPECT_EQ(ADUtil::unitLoadOvertimeSec(), 90);
}

TEST_F(AdCfgFormat, ASceneTakesTheGroupsOfItsCountryEntryOnly) {
  // The fixture's country is "US".
  auto cfg = ReadAdCfg(Doc(UnitJson("v", "reward.video"),
                           "{\"code\":\"a\",\"units\":[{\"unit\":\"v\"}]},{\"code\":\"b\",\"units\":[{\"unit\":\"v\"}]}",
                           "{\"code\":\"s1\",\"interval\":5,\"groups\":[{\"group\":\"a\"}],\"countries\":["
                           "{\"code\":\"CN\",\"groups\":[{\"group\":\"a\"}]},{\"code\":\"US\",\"interval\":9,\"groups\":[{\"group\":\"b\"}]}]},"
                           "{\"code\":\"s2\",\"groups\":[{\"group\":\"a\"}],\"countries\":[{\"code\":\"BR\",\"groups\":[{\"group\":\"b\"}]}]}"),
                       nullptr);
  ASSERT_TRUE(cfg);
  ADUtil::FormatAdCfg(*cfg);
  // The US entry replaces the scene's own values instead of adding to them: group a becomes b,
  // interval 5 becomes 9, and the country list is emptied.
  ASSERT_EQ(cfg->scenes[0].groups.size(), 1u);
  EXPECT_EQ(cfg->scenes[0].groups[0].group, "b");
  EXPECT_EQ(cfg->scenes[0].interval, 9);
  EXPECT_TRUE(cfg->scenes[0].countries.empty());
  // Scene s2 has an entry for BR only, so it keeps its own group, and its country list is left as
  // it was.
  EXPECT_EQ(cfg->scenes[1].groups[0].group, "a");
  EXPECT_EQ(cfg->scenes[1].countries.size(), 1u);
}

TEST_F(AdCfgFormat, ThePackagedConfigurationIsCleanAndServesTheGamesScenes) {
  auto text = plat::Resources::Get().LoadText("cfg/AdCfg");
  ASSERT_TRUE(text);
  std::vector<std::string> problems;
  // Reading the text directly gives access to the list of problems; the deployment below then puts
  // the same text to work for the trader.
  auto cfg = ReadAdCfg(*text, &problems);
  ASSERT_TRUE(cfg);
  EXPECT_TRUE(problems.empty()) << problems[0];
  ASSERT_TRUE(Deploy(*text));
  for (const char* scene : {AdSceneName::SCN_VIDEO_REVIVE, AdSceneName::SCN_VIDEO_SKIP, AdSceneName::SCN_INSERT_GAME_START, AdSceneName::SCN_BANNER}) {
    ADTrader::inst().Load(scene);
    // Checking the scene name first makes sure that the newest event belongs to this Load and not
    // to the scene before it.
    EXPECT_EQ(Events("ad_check").back().scene, scene);
    EXPECT_NE(Events("ad_check").back().reason, "no_group") << scene << " has a group with units";
  }
  // rfind with position 0 matches only at the start, so this is a test of the prefix.
  for (const auto& u : cfg->units) EXPECT_EQ(u.unit.rfind("ca-app-pub-3940256099942544/", 0), 0u) << "test unit ids only: " << u.code;
}

TEST_F(AdCfgFormat, AConfigurationThatCannotBeReadLeavesNoSceneAndNoAd) {
  // A working configuration goes in first, so the checks below show that the failed deployment
  // removed its unit and scene.
  ASSERT_TRUE(Deploy(Doc(UnitJson("v", "reward.video"), "{\"code\":\"g\",\"units\":[{\"unit\":\"v\"}]}",
                         "{\"code\":\"s\",\"groups\":[{\"group\":\"g\"}]}")));
  EXPECT_FALSE(Deploy("{broken"));
  EXPECT_EQ(ADUnitBase::FetchUnit("v"), nullptr);
  EXPECT_FALSE(ADTrader::inst().IsAvaiable("s"));
  int told = 0;
  // Starts as true so that only the callback can turn it false.
  bool reward = true;
  ADTrader::inst().ShowVideo("s", [&](bool r) {
    ++told;
    reward = r;
  });
  // Nothing is pumped after ShowVideo, so the callback must have run inside the call, and exactly
  // once.
  EXPECT_EQ(told, 1) << "a video caller hears \"no ad\" at once";
  EXPECT_FALSE(reward);
}

}  // namespace
