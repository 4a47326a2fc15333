// The developer commands that reach other subsystems do so in the running game: "ads fill" sets
// the ad stand-in's fill, "lang" stores the language choice for the next start.
#include <gtest/gtest.h>

#include "game/core/preference_keys.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/storage/preferences.h"
#include "testkit/scripted_game.h"

namespace {

TEST(ConsoleHooks, ScriptedCommandsReachTheAdStandInAndTheLanguageChoice) {
  testkit::ScriptedGame game("{\"frame\": 5, \"do\": \"command\", \"text\": \"ads fill 0.25\"}\n"
                             "{\"frame\": 6, \"do\": \"command\", \"text\": \"lang ja\"}\n");
  game.config.debug = true;  // scripts reach the commands through the console
  game.config.maxFrames = 10;
  EXPECT_EQ(game.Run(), 0);
  auto* ads = plat::sdk::mobileads::MobileAds::Find();
  ASSERT_NE(ads, nullptr) << "the Launch scene starts the ad stand-in";
  EXPECT_DOUBLE_EQ(ads->settings().fillBanner, 0.25);
  EXPECT_DOUBLE_EQ(ads->settings().fillRewarded, 0.25);
  EXPECT_EQ(plat::Prefs().GetString(tangent::PrefsKeys::LANGUE_CODE), "ja");
}

}  // namespace
