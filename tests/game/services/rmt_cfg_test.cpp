// Remote configuration as the game reads it: the platform key first, the packaged default when
// the service has nothing (or something that is not a JSON object), nothing before InitRmtCfg.
#include "game/services/rmt_cfg.h"

#include <gtest/gtest.h>

#include "testkit/sandboxes.h"
#include "game/services/third_sdk.h"
#include "platform/core/probes.h"
#include "platform/core/clock.h"
#include "platform/storage/files.h"
#include "services_test_support.h"

namespace tangent {
namespace {

using ThirdSdk::ThirdSDK;

// Checks which text RmtCfg returns as the served values and the state of the service change. The
// fixture installs known defaults, ties the event channel to the dispatcher and counts
// TET_REMOTE_CONFIG_SUCCESS. FetchWith writes the values file, calls InitRmtCfg, reports the
// dependencies as available and then runs frames, in that order, so that the file is in place when
// the fetch starts and the queued event has been delivered before the checks.
constexpr const char* kPackaged = R"({"units":"packaged"})";

class RemoteConfigTest : public testkit::ServicesTest {
 protected:
  RemoteConfigTest() {
    // The packaged ad text is held in two places, and both get the same value so that a fallback
    // gives kPackaged.
    RmtCfgDef::AdCfgDefault() = kPackaged;
    RmtCfgDef::defaultCfg() = {{RmtCfgKey::AD_CFG, std::string(kPackaged)}};
    ThirdSDK::inst().InitEvent([](std::function<void()> a) { MainThreadDispatcher::Enqueue(std::move(a)); });
    ThirdSDK::inst().AddListener(ThirdSdk::THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS,
                                 EventListener([this](const std::any&) { ++successes; }));
  }
  // The server holds `values` (or nothing); the game's step D runs, then the services' check.
  void FetchWith(const std::optional<std::string>& values) {
    if (values) dir.Write(plat::sdk::firebase::RemoteConfig::kValuesFileName, *values);
    RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg());
    ThirdSDK::inst().firebase().OnDependencies(true, "Available");
    Frames(3);
  }
  int successes = 0;
};

TEST_F(RemoteConfigTest, AdConfigurationResolution) {
  struct Case {
    const char* what;
    std::optional<std::string> served;
    std::string expected;
    // Counts successful fetches, not usable values: a value that is not JSON still comes with 1
    // success and falls back to the default, while a failed fetch gives 0.
    int successes;
  };
  const Case cases[] = {
      {"the platform key wins", R"({"Ad_Cfg_V1": "{\"units\":\"plain\"}", "and_Ad_Cfg_V1": "{\"units\":\"android\"}"})",
       R"({"units":"android"})", 1},
      {"the plain key", R"({"Ad_Cfg_V1": "{\"units\":\"plain\"}"})", R"({"units":"plain"})", 1},
      {"no remote value", R"({"Other": "1"})", kPackaged, 1},
      {"no values file: the network failed", std::nullopt, kPackaged, 0},
      {"values file not JSON", "{\"Ad_Cfg_V1\": ", kPackaged, 0},
      {"remote value of a wrong type", R"({"Ad_Cfg_V1": {"units": "object, not text"}})", kPackaged, 1},
      {"remote value not JSON", R"({"Ad_Cfg_V1": "{units"})", kPackaged, 1},
      {"remote value JSON but not an object", R"({"and_Ad_Cfg_V1": "[1, 2]"})", kPackaged, 1},
      {"remote value huge", "{\"Ad_Cfg_V1\": \"" + std::string(1'000'001, 'x') + "\"}", kPackaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh bridge and channel for each case; the stand-in's cache is passed below.
    ThirdSDK::Reset();
    ThirdSdk::ThirdEvent::Reset();
    RmtCfg::Reset();
    ThirdSDK::inst().InitEvent([](std::function<void()> a) { MainThreadDispatcher::Enqueue(std::move(a)); });
    successes = 0;
    // The fixture's listener went with the bridge and channel reset above, so the new ones need
    // their own.
    ThirdSDK::inst().AddListener(ThirdSdk::THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS,
                                 EventListener([this](const std::any&) { ++successes; }));
    plat::Clock::SetEpochSeconds(plat::Clock::EpochSeconds() + 3600);  // past the cache and the throttle window
    FetchWith(c.served);
    EXPECT_EQ(RmtCfg::inst().AdCfgJsonStr(), c.expected);
    EXPECT_EQ(successes, c.successes);
    // Without this the case that serves no file would find the one left by the case before it.
    plat::Files::Remove(dir / plat::sdk::firebase::RemoteConfig::kValuesFileName);
  }
  // Undoes the hour that each case added to the wall clock.
  plat::Clock::ResetWallClock();
}

TEST_F(RemoteConfigTest, NothingBeforeInitAndDefaultsWhileTheServiceIsNotReady) {
  EXPECT_EQ(RmtCfg::inst().AdCfgJsonStr(), "");
  RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg());
  Frames(3);
  EXPECT_EQ(RmtCfg::inst().AdCfgJsonStr(), kPackaged) << "the fetch waits for the service";
  // The bridge holds no remote value here, so the text above came from the defaults.
  EXPECT_FALSE(ThirdSDK::inst().HasRemoteConfig(RmtCfgKey::AD_CFG));
}

TEST_F(RemoteConfigTest, UseBillboardIsOnOnlyForTheTextOne) {
  struct Case {
    const char* value;
    bool on;
  };
  for (Case c : {Case{"1", true}, Case{"true", false}, Case{"0", false}, Case{"", false}}) {
    // Puts the value straight into the bridge, so this read needs neither InitRmtCfg nor a fetch.
    ThirdSDK::inst().AddRemoteConfig(RmtCfgKey::USE_BILLBOARD, std::string(c.value));
    EXPECT_EQ(RmtCfg::inst().UseBillboard(), c.on) << c.value;
  }
}

TEST_F(RemoteConfigTest, TheProbeShowsTheValuesInForce) {
  FetchWith(R"({"Use_Billboard": "1"})");
  for (const auto& [name, value] : plat::Probes::Read()) {
    if (name != "rmtcfg") continue;
    auto values = nlohmann::json::parse(value);
    EXPECT_EQ(values["Use_Billboard"], "1");
    // This key was not served, so the probe shows the default beside the remote value.
    EXPECT_EQ(values["Ad_Cfg_V1"], kPackaged);
    return;
  }
  ADD_FAILURE() << "no rmtcfg probe";
}

}  // namespace
}  // namespace tangent
