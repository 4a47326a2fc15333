// PNG in and out: what is written reads back as the same pixels, alpha included, whatever the
// surface's own layout; what is not an image is refused with a reason.
#include "platform/util/image_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
