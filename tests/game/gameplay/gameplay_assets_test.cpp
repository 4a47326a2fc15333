// The gameplay's packaged pictures and sounds: every name the game asks for is there, loads
// through the engine's own loaders, and has the size and loudness its README promises.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/effects/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// What one picture must measure in pixels and in the world. The two are tied by one density for
// both axes: a bounce board of 192 by 48 pixels at 640 pixels a unit is 0.3 by 0.075 units.
struct SpriteCase {
  const char* name;
  int width, height;          // pixels
  float worldW, worldH;       // world units at scale 1
};

// Circles are one unit across at scale 1: their scale alone sets their size, and the orbit
// radius (ball scale + circle scale) / 2 puts the ball's centre on the drawn rim. The ball's
// picture is 4 units, its collider's unit in the middle. Textures are twice the size shown.
constexpr SpriteCase kSprites[] = {
    {"d4_6", 160, 160, 1, 1},          {"d8", 224, 224, 1, 1},
    {"d10_12", 320, 320, 1, 1},        {"d14", 384, 384, 1, 1},
    {"d16", 448, 448, 1, 1},           {"d20_30", 768, 768, 1, 1},
    {"dia14", 384, 384, 1, 1},         {"ball_red", 160, 160, 4, 4},
    {"ball_yellow", 160, 160, 4, 4},   {"ball_green", 160, 160, 4, 4},
    {"bounce_board_0", 192, 48, 0.3f, 0.075f}, {"bounce_board_1", 192, 48, 0.3f, 0.075f},
    {"bounce_board_2", 192, 48, 0.3f, 0.075f}, {"bounce_board_3", 192, 48, 0.3f, 0.075f},
    {"path_middle", 42, 160, 0.06f, 0.2286f},  {"path_end", 64, 64, 0.0914f, 0.0914f},
    {"end_line", 64, 960, 0.16f, 2.4f},        {"heart", 96, 96, 0.16f, 0.16f},
    {"ground", 400, 280, 2, 1.4f},             {"circle_highlight", 640, 640, 1.25f, 1.25f},
    {"fx_shard", 64, 64, 1, 1},        {"fx_dust", 64, 64, 1, 1},
    {"fx_spark", 64, 64, 1, 1},        {"fx_ring", 128, 128, 1, 1},
    {"fx_flash", 128, 128, 1, 1},
};

// Never throws on a bad manifest. A missing file gives an empty object, and text that doesn't
// parse gives a discarded value, which is no object; the one assert in the sprite test catches
// both.
nlohmann::json Manifest() {
  auto text = plat::Resources::Get().LoadText("Sprites/sprites");
  if (!text) return nlohmann::json::object();
  return nlohmann::json::parse(*text, nullptr, false);
}

class GameplayAssetsTest : public testkit::EngineTest {};

TEST_F(GameplayAssetsTest, EverySpriteLoadsAtItsDocumentedPixelAndWorldSize) {
  nlohmann::json manifest = Manifest();
  ASSERT_TRUE(manifest.is_object() && !manifest.empty()) << "Sprites/sprites.json is missing or not JSON";
  for (const SpriteCase& c : kSprites) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(manifest.contains(c.name));
    const auto& entry = manifest[c.name];
    // The density comes from the manifest and is what the loader is given, so the world size
    // checked below tests the manifest's number together with the picture's pixels. A sprite
    // without this key throws and fails the test.
    float ppu = entry.at("pixelsPerUnit").get<float>();
    plat::SpritePtr sprite = plat::Resources::Get().LoadSprite(std::string("Sprites/") + c.name, ppu);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width(), c.width);
    EXPECT_EQ(sprite->texture->height(), c.height);
    EXPECT_EQ(entry.at("width").get<int>(), c.width);
    EXPECT_EQ(entry.at("height").get<int>(), c.height);
    // The tolerance covers table values rounded to four places: 160 pixels at 700 a unit are
    // 0.22857, listed as 0.2286.
    EXPECT_NEAR(sprite->worldSize().x, c.worldW, 5e-4);
    EXPECT_NEAR(sprite->worldSize().y, c.worldH, 5e-4);
    const auto& pivot = entry.at("pivot");
    ASSERT_EQ(pivot.size(), 2u);
    EXPECT_GE(pivot[0].get<float>(), 0);
    EXPECT_LE(pivot[1].get<float>(), 1);
  }
}

// The reverse of the test above: that one finds documented sprites that are missing, this one
// finds extra ones. A new picture therefore needs a row in kSprites as well as its manifest entry.
TEST_F(GameplayAssetsTest, TheFolderAndManifestHoldNoSpriteBeyondTheDocumentedOnes) {
  std::set<std::string> documented;
  for (const SpriteCase& c : kSprites) documented.insert(c.name);
  nlohmann::json manifest = Manifest();
  for (const auto& [name, entry] : manifest.items()) EXPECT_TRUE(documented.count(name)) << name;
  // The folder is found through its manifest file, and the loop looks only at the .png files
  // directly inside it.
  auto folder = plat::Resources::Find("Sprites/sprites", {".json"});
  ASSERT_TRUE(folder);
  for (const auto& file : std::filesystem::directory_iterator(folder->parent_path()))
    if (file.path().extension() == ".png") {
      EXPECT_TRUE(documented.count(file.path().stem().string())) << file.path();
    }
}

TEST_F(GameplayAssetsTest, BounceBoardControllerPlaysItsHitFramesAndReturnsToIdle) {
  auto& board = scene().CreateObject("board");
  auto& renderer = board.AddComponent<plat::SpriteRenderer>();
  auto& animator = board.AddComponent<plat::Animator>();
  ASSERT_TRUE(animator.Load("Anim/bounceBoard"));
  EXPECT_EQ(animator.GetCurrentStateName(), "idle");
  ASSERT_NE(renderer.sprite, nullptr);
  // Kept to compare by identity: after the hit the renderer must hold this same sprite again, not
  // just one that looks like it.
  plat::SpritePtr rest = renderer.sprite;
  EXPECT_NEAR(rest->worldSize().x, 0.3f, 5e-4) << "frames load at the board's density";

  animator.SetBool("idle", true);  // the controller declares it, so setting it logs nothing
  animator.SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(animator.GetCurrentStateName(), "hit");
  EXPECT_NE(renderer.sprite, rest) << "the pressed frame shows at once";
  // Advances the animator directly by 0.3 seconds, enough for the hit to play out and fall back to
  // idle without stepping the engine.
  animator.Step(0.3f);
  EXPECT_EQ(animator.GetCurrentStateName(), "idle");
  EXPECT_EQ(renderer.sprite, rest);
  EXPECT_NEAR(board.transform().localScale().x, 1, 1e-4) << "the squash ends where it began";
  EXPECT_NEAR(board.transform().localScale().y, 1, 1e-4);
}

struct ClipCase {
  const char* name;
  float seconds;
};

constexpr ClipCase kClips[] = {
    {"btnClick", 0.07f}, {"hitCircle", 0.38f}, {"lose", 0.6f}, {"win", 1.0f}, {"spring", 0.36f},
    {"button_click", 0.09f}, {"one_min_passed", 0.7f}, {"settleWin", 1.2f}, {"settleLose", 1.0f},
};

// The clip's samples as the engine's SDL decodes them, in -1..1.
std::vector<float> Samples(const std::filesystem::path& file) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  std::vector<float> out;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) return out;
  if (spec.format == AUDIO_S16LSB && spec.channels == 1) {
    const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
    // Two bytes make one sample. Dividing by 32768 maps the lowest value, -32768, to exactly -1
    // and the highest, 32767, to just under 1.
    for (Uint32 i = 0; i < bytes / 2; ++i) out.push_back(s[i] / 32768.0f);
  }
  // Reached for every file that loaded, whatever its format; the samples have been copied out by
  // then.
  SDL_FreeWAV(buffer);
  return out;
}

TEST_F(GameplayAssetsTest, EveryClipLoadsWithItsLengthAndIsQuietAtBothEndsAndEvenlyLoud) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    plat::AudioClipPtr clip = plat::Audio::Get().LoadClip(std::string("Sound/") + c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), c.seconds, 0.002);

    std::vector<float> s = Samples(clip->file());
    // Also protects the lines below, which read the first and last samples and the first twenty by
    // index.
    ASSERT_GT(s.size(), 100u) << "16-bit mono WAV";
    // No click: the clip starts and ends in silence and rises out of it smoothly.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    // 0.05 is about 1638 steps of the 32768 in full scale, a limit that a sudden jump at the start
    // would break.
    for (std::size_t i = 1; i < 20; ++i) EXPECT_LT(std::abs(s[i]), 0.05f) << "sample " << i;
    double sum = 0, peak = 0;
    for (float v : s) {
      sum += double(v) * v;
      peak = std::max(peak, double(std::abs(v)));
    }
    // The mean of the squares takes a factor of 10 where the peak, an amplitude, takes 20, so both
    // are decibels below full scale. The targets mean an RMS near 0.126 for each clip, which keeps
    // them equally loud, and a peak of at most about 0.89. A silent clip fails too, as its
    // logarithm is minus infinity.
    double rmsDb = 10 * std::log10(sum / s.size()), peakDb = 20 * std::log10(peak);
    EXPECT_NEAR(rmsDb, -18, 0.5);
    EXPECT_LE(peakDb, -1);
  }
}

}  // namespace
}  // namespace tangent
