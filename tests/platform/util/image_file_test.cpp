// PNG in and out: what is written reads back as the same pixels, alpha included, whatever the
// surface's own layout; a file without alpha comes in the opaque format asked for, one with
// alpha never does; what is not an image is refused with a reason.
#include "platform/util/image_file.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "testkit/testkit.h"

namespace plat {
namespace {

TEST(ImageFile, APngReadsBackAsTheSamePixels) {
  testkit::TempDir dir;
  // ARGB8888, not the RGBA32 the decoder gives: the encoder must convert.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 colours[6] = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFFF0000, 0x4000FF00, 0xFF0000FF};
  for (int i = 0; i < 6; ++i) static_cast<Uint32*>(s->pixels)[(i / 3) * (s->pitch / 4) + i % 3] = colours[i];
  std::string why;
  ASSERT_TRUE(ImageFile::SavePng(s, dir.path() / "a.png", why)) << why;
  SDL_FreeSurface(s);

  const std::string png = testkit::ReadFile(dir.path() / "a.png");
  SDL_Surface* back = ImageFile::Decode(png.data(), png.size(), why);
  ASSERT_NE(back, nullptr) << why;
  EXPECT_EQ(back->w, 3);
  EXPECT_EQ(back->h, 2);
  EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  for (int i = 0; i < 6; ++i) {
    const Uint8* p = static_cast<const Uint8*>(back->pixels) + (i / 3) * back->pitch + (i % 3) * 4;
    const Uint32 argb = (Uint32(p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
    EXPECT_EQ(argb, colours[i]) << "pixel " << i;
  }
  SDL_FreeSurface(back);
}

// The pixels of a surface as 0xAARRGGBB, whatever its 32-bit layout.
std::vector<Uint32> Argb(SDL_Surface* s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
      out.push_back((Uint32(a) << 24) | (Uint32(r) << 16) | (Uint32(g) << 8) | b);
    }
  return out;
}

TEST(ImageFile, OnlyAPictureWithoutAlphaComesInTheOpaqueFormatAskedFor) {
  // The same three pixels written with and without an alpha channel.
  const Uint8 rgb[9] = {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80, 0x00, 0x00, 0xFE};
  const Uint8 rgba[12] = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x00, 0x00, 0xFE, 0xFF};
  auto png = [](const Uint8* pixels, int channels) {
    std::string out;
    stbi_write_png_to_func([](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
                           &out, 3, 1, channels, pixels, 3 * channels);
    return out;
  };
  const std::string withoutAlpha = png(rgb, 3), withAlpha = png(rgba, 4);
  const std::vector<Uint32> expected{0xFF102030, 0xFFFF0080, 0xFF0000FE};
  struct Case {
    const std::string* file;
    Uint32 asked, got;
  };
  const Case cases[] = {
      {&withoutAlpha, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
      {&withoutAlpha, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888},
      {&withoutAlpha, 0, SDL_PIXELFORMAT_RGBA32},
      {&withAlpha, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32},  // alpha could be anything: never assumed opaque
  };
  for (const Case& c : cases) {
    std::string why;
    SDL_Surface* s = ImageFile::Decode(c.file->data(), c.file->size(), why, c.asked);
    ASSERT_NE(s, nullptr) << why;
    EXPECT_EQ(s->format->format, c.got) << SDL_GetPixelFormatName(c.asked);
    EXPECT_EQ(Argb(s), expected) << SDL_GetPixelFormatName(c.asked);
    SDL_FreeSurface(s);
  }
}

TEST(ImageFile, WhatIsNoImageIsRefusedWithAReason) {
  const std::string cut("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (const std::string& bytes : {std::string("not a picture"), cut}) {
    std::string why;
    EXPECT_EQ(ImageFile::Decode(bytes.data(), bytes.size(), why), nullptr) << bytes;
    EXPECT_FALSE(why.empty()) << bytes;
  }
  std::string why;
  EXPECT_EQ(ImageFile::Decode("", 0, why), nullptr);
  EXPECT_EQ(why, "no bytes");
}

}  // namespace
}  // namespace plat
