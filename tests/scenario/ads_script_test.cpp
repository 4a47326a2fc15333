// The whole game headless with a script, on the mobile-ads stand-in at half fill with the reward
// arriving after the close: the start-up preloads the ads, the game's two ad requests (the
// between-levels interstitial and the revive video, as the win and lost windows make them) show
// the test ads, which are on the screenshots, and the video's reward is granted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ads/ad_def.h"
#include "game/ads/ad_labor.h"
#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/render/texture.h"
#include "testkit/scripted_game.h"

namespace {

// RGBA of one pixel of a PNG.
unsigned PixelAt(const std::filesystem::path& png, int x, int y) {
  std::string why;
  SDL_Surface* s = plat::DecodeImageFile(png, why);  // RGBA32
  if (!s) return 0;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  const unsigned rgba = (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
  SDL_FreeSurface(s);
  return rgba;
}

TEST(AdsScenario, AScriptedRunShowsAnInterstitialAndARewardedVideo) {
  // The interstitials' group cools down for 30 s after start-up, so its first show is at 60 s. At
  // 62 s and 63 s the game asks for the interstitial (a load when none is ready), at 66 s for the
  // revive video; (1235, 45) is the test ads' close button in a 1280 x 720 window.
  testkit::ScriptedGame game("{\"time\": 64, \"do\": \"screenshot\", \"path\": \"interstitial.png\"}\n"
                             "{\"time\": 65, \"do\": \"tap\", \"x\": 640, \"y\": 360}\n"
                             "{\"time\": 65.5, \"do\": \"tap\", \"x\": 1235, \"y\": 45}\n"
                             "{\"time\": 67, \"do\": \"screenshot\", \"path\": \"rewarded.png\"}\n"
                             "{\"time\": 72.5, \"do\": \"screenshot\", \"path\": \"rewarded_done.png\"}\n"
                             "{\"time\": 73, \"do\": \"tap\", \"x\": 1235, \"y\": 45}\n"
                             "{\"time\": 76, \"do\": \"dump\", \"path\": \"end.json\"}\n"
                             "{\"time\": 77, \"do\": \"quit\"}\n");
  game.dir.Write("data/sdk_qa.json", R"({"mobile_ads": {"fill": 0.5, "reward_order": "after_close", "rewarded_sec": 5}})");
  EXPECT_EQ(game.Run([](plat::Engine& engine) {
    engine.frameEnded.Add([] {
      const int frame = plat::Time::frameCount();
      if (frame == 62 * 60 || frame == 63 * 60) tangent::Ad::AdLabor::ShowInsertAD();
      if (frame == 66 * 60) tangent::Ad::AdLabor::ShowVideoOrTip(tangent::Ad::AdSceneName::SCN_VIDEO_REVIVE, [](bool) {});
    });
  }), 0);
  const auto dump = game.Dump("end.json");
  ASSERT_FALSE(dump.is_discarded()) << "dump written";
  const auto& shown = dump["probes"]["ads.shown"];
  ASSERT_EQ(shown.size(), 2u) << shown.dump();
  EXPECT_EQ(shown[0]["scene"], "scn_insert_game_start");
  EXPECT_EQ(shown[0]["result"], "show");
  EXPECT_EQ(shown[0]["closed"], true);
  EXPECT_EQ(shown[1]["scene"], "scn_video_relive");
  EXPECT_EQ(shown[1]["result"], "show");
  EXPECT_EQ(shown[1]["reward"], true) << "the reward came after the close and still counts";
  EXPECT_TRUE(dump["probes"]["mobileads.overlay"].is_null()) << "both test ads were closed";
  const auto& units = dump["probes"]["ads.units"];
  EXPECT_FALSE(units.empty());

  // The test ads are on the screenshots: the white close button and the panel behind "TEST AD".
  for (const char* shot : {"interstitial.png", "rewarded.png", "rewarded_done.png"}) {
    EXPECT_EQ(PixelAt(game.dir / shot, 1212, 22), 0xFFFFFFFFu) << shot;
    EXPECT_EQ(PixelAt(game.dir / shot, 200, 560), 0x1E2A3AFFu) << shot;
  }
}

}  // namespace
