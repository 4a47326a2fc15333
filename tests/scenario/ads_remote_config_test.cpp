// The operator's ad configuration from remote configuration ("and_Ad_Cfg_V1"), as the operator
// sees it: fetched and activated in one start, it is what the ad layer deploys at the next; one
// that is not a configuration leaves the packaged default deployed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/storage/data_folders.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace {

// The unit codes of the ad layer three seconds into one start on `dir`/data.
std::set<std::string> UnitsDeployed(const testkit::TempDir& dir) {
  dir.Write("s.jsonl", "{\"time\": 3, \"do\": \"dump\", \"path\": \"state.json\"}\n{\"time\": 3.1, \"do\": \"quit\"}\n");
  plat::EngineConfig c;
  c.headless = true;
  c.fixedDt = true;
  c.audio = false;
  c.dataDir = (dir / "data").string();
  c.scriptPath = (dir / "s.jsonl").string();
  {
    testkit::GameEngine engine(c);
    EXPECT_EQ(engine.Run(), 0);
  }
  std::ifstream in(dir / "state.json");
  std::set<std::string> codes;
  if (!in) return codes;
  const nlohmann::json dump = nlohmann::json::parse(in);
  for (const auto& unit : dump["probes"]["ads.units"]) codes.insert(unit["code"].get<std::string>());
  return codes;
}

std::string PackagedAdCfg() { return testkit::ReadFile(plat::DataFolders::Packaged() / "cfg" / "AdCfg.json"); }

void ServeRemoteAdCfg(const testkit::TempDir& dir, const std::string& cfg) {
  dir.Write("data/remote_config.json", nlohmann::json{{"and_Ad_Cfg_V1", cfg}}.dump());
}

TEST(AdsRemoteConfig, TheOperatorsConfigurationIsDeployedFromTheNextStartOn) {
  std::string operatorCfg = PackagedAdCfg();
  ASSERT_FALSE(operatorCfg.empty());
  for (std::size_t at; (at = operatorCfg.find("\"ggo_")) != std::string::npos;) operatorCfg.replace(at, 5, "\"op_");
  testkit::TempDir dir;
  ServeRemoteAdCfg(dir, operatorCfg);
  UnitsDeployed(dir);  // fetched and activated during this start
  const std::set<std::string> next = UnitsDeployed(dir);
  ASSERT_FALSE(next.empty());
  for (const std::string& code : next) EXPECT_EQ(code.rfind("op_", 0), 0u) << code << " is not one of the operator's units";
}

TEST(AdsRemoteConfig, AConfigurationThatIsNotOneLeavesThePackagedDefault) {
  testkit::TempDir dir;
  ServeRemoteAdCfg(dir, "{\"units\": [");
  UnitsDeployed(dir);
  const std::set<std::string> next = UnitsDeployed(dir);
  ASSERT_FALSE(next.empty());
  for (const std::string& code : next) EXPECT_EQ(code.rfind("ggo_", 0), 0u) << code << " is not a packaged unit";
}

}  // namespace
