/*
 * Draws sprites through a camera and reads the frame back to check where they land, how colours
 * blend and which sprite is on top. The fixture sets the camera so that one sprite pixel covers
 * one window pixel, which lets positions be worked out by hand. Sprites come from packaged images
 * or from bytes built in code, and each frame read back is freed by the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(SDL_Surface* s, int x, int y) {
  // Nothing checks the bounds, so x and y must lie within the frame.
  auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;  // RGBA32: bytes R, G, B, A
  return {p[0], p[1], p[2], p[3]};
}

class SpriteRenderTest : public testkit::EngineTest {
 protected:
  SpriteRenderTest() {
    testkit::WritePng(dir_ / "Sprites/red.png", 100, 50, 0xFF0000FF);
    testkit::WritePng(dir_ / "Sprites/white.png", 100, 50, 0xFFFFFFFF);
    auto& cam = scene().CreateObject("cam");
    cam.transform().SetLocalPosition({0, 0, -10});
    // The view is 7.2 units high over 720 px. The world origin falls on pixel (640, 360), the
    // centre of the window.
    cam.AddComponent<Camera>().orthographicSize = 3.6f;  // 100 px per unit at 720 px
  }
  testkit::PackagedFolder dir_;
};

TEST_F(SpriteRenderTest, SpriteCoversItsWorldRectangleInItsColour) {
  auto& go = scene().CreateObject("s");
  go.transform().SetLocalPosition({1, 1, 0});
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = Resources::Get().LoadSprite("Sprites/red");  // 100 x 50 px at 100 per unit
  ASSERT_TRUE(sr.sprite);
  sr.color = {1, 1, 1, 1};
  engine().Render();
  SDL_Surface* frame = engine().graphics().ReadPixels();
  ASSERT_NE(frame, nullptr);
  // Centre (1, 1) -> pixel (740, 260); the sprite spans 100 x 50 px around it.
  Pixel inside = At(frame, 740, 260);
  // The sprite covers x 690 to 790 and y 235 to 285. The edge sample at x 785 is 5 px inside; the
  // outside one at y 300 is 15 px below.
  EXPECT_GT(inside.r, 240);
  EXPECT_LT(inside.g, 16);
  Pixel outside = At(frame, 740, 300);
  EXPECT_LT(outside.r, 100) << "50 px tall: 40 px below the centre is outside";
  Pixel edge = At(frame, 785, 260);
  EXPECT_GT(edge.r, 240);
  SDL_FreeSurface(frame);
}

TEST_F(SpriteRenderTest, ColourAlphaAndSortingOrderDecideWhatShows) {
  auto sprite = Resources::Get().LoadSprite("Sprites/white");
  auto& under = scene().CreateObject("under").AddComponent<SpriteRenderer>();
  // Both renderers share one white sprite, so the tint must belong to the renderer and not to the
  // texture.
  under.sprite = sprite;
  under.color = {0, 0, 1, 1};  // tinted blue
  under.sortingOrder = 1;
  auto& over = scene().CreateObject("over").AddComponent<SpriteRenderer>();
  over.sprite = sprite;
  over.color = {1, 0, 0, 0.5f};
  over.sortingOrder = 2;
  engine().Render();
  SDL_Surface* frame = engine().graphics().ReadPixels();
  ASSERT_NE(frame, nullptr);
  // Both objects are at the origin, so they overlap here. Half of the red and half of the blue
  // remain, 127.5 each, and the margin allows for rounding.
  Pixel mix = At(frame, 640, 360);
  EXPECT_NEAR(mix.r, 128, 6) << "half-transparent red over blue";
  EXPECT_NEAR(mix.b, 127, 6);
  SDL_FreeSurface(frame);
  // 0 sorts before the other's 1, though this object was created later.
  over.sortingOrder = 0;  // now drawn first, under the opaque blue
  engine().Render();
  frame = engine().graphics().ReadPixels();
  Pixel blue = At(frame, 640, 360);
  EXPECT_LT(blue.r, 8);
  EXPECT_GT(blue.b, 240);
  SDL_FreeSurface(frame);
}

// Pixels made by code: the left half green, the right half see-through; rows top first.
TEST_F(SpriteRenderTest, ASpriteFromCodeMadePixelsShowsThemWhereTheyWereMade) {
  std::vector<std::uint8_t> rgba(100 * 50 * 4, 0);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // Four bytes per pixel, with green at offset 1 and alpha at 3. Column 49 of the top row sets
      // bytes 197 and 199; the untouched right half keeps alpha 0.
      rgba[(y * 100 + x) * 4 + 1] = 255;
      rgba[(y * 100 + x) * 4 + 3] = 255;
    }
  auto texture = Texture::FromRgba(engine().graphics().renderer(), 100, 50, rgba, "halves");
  ASSERT_TRUE(texture);
  auto& sr = scene().CreateObject("s").AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::FromTexture(texture, 100);
  sr.color = {1, 1, 1, 1};
  engine().Render();
  SDL_Surface* frame = engine().graphics().ReadPixels();
  ASSERT_NE(frame, nullptr);
  // The sprite spans x 590 to 690, so 615 is its column 25 and 665 its column 75. The point (100,
  // 100) is well clear of it and gives the bare background.
  const Pixel background = At(frame, 100, 100), left = At(frame, 615, 360), right = At(frame, 665, 360);
  EXPECT_GT(left.g, 240);
  EXPECT_LT(left.r, 16);
  EXPECT_EQ(std::tie(right.r, right.g, right.b), std::tie(background.r, background.g, background.b))
      << "the right half is see-through";
  SDL_FreeSurface(frame);
}

TEST_F(SpriteRenderTest, PixelsOfTheWrongSizeMakeNoTextureAndSayWhy) {
  // The recorder has to exist before the call, or the error would be logged unseen.
  testkit::LogRecorder log;
  // One byte short of the 400 that 10 x 10 pixels need, so even the smallest shortfall must be
  // refused.
  std::vector<std::uint8_t> rgba(10 * 10 * 4 - 1);
  EXPECT_FALSE(Texture::FromRgba(engine().graphics().renderer(), 10, 10, rgba, "a short one"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "cannot make a short one: 399 bytes are not 10 x 10 RGBA pixels"));
}

}  // namespace
}  // namespace plat
