// The developer commands that reach other subsystems do so in the running game: "ads fill" sets
// the ad stand-in's fill, "lang" stores the language choice for the next start.
#include <gtest/gtest.h>

#include "game/core/preference_keys.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/preferences.h"
#include "testkit/testkit.h"

namespace {

TEST(ConsoleHooks, ScriptedCommandsReachTheAdStandInAndTheLanguageChoice) {
  testkit::TempDir dir;
  dir.Write("s.jsonl",
            "{\"frame\": 5, \"do\": \"command\", \"text\": \"ads fill 0.25\"}\n"
            "{\"frame\": 6, \"do\": \"command\", \"text\": \"lang ja\"}\n");
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.scene = "Launch";
  c.debug = true;  // scripts reach the commands through the console
  c.maxFrames = 10;
  c.dataDir = (dir / "data").string();
  c.scriptPath = (dir / "s.jsonl").string();
  testkit::StandardEngine engine(c);
  tangent::RegisterScenes();
  EXPECT_EQ(engine.Run(), 0);
  auto* ads = plat::sdk::mobileads::MobileAds::Find();
  ASSERT_NE(ads, nullptr) << "the Launch scene starts the ad stand-in";
  EXPECT_DOUBLE_EQ(ads->settings().fillBanner, 0.25);
  EXPECT_DOUBLE_EQ(ads->settings().fillRewarded, 0.25);
  EXPECT_EQ(plat::Prefs().GetString(tangent::PrefsKeys::LANGUE_CODE), "ja");
}

}  // namespace
