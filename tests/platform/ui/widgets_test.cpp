/*
 * Checks how image widgets, loaders and popups behave on a headless engine. The fixture writes a
 * 200 x 100 picture into a packaged folder and registers a package that names it, so a loader can
 * reach it by its ui address or by path. Blur is judged by pixels read back from a drawn frame,
 * popups by presses sent through the root.
 */
#include <SDL.h>

#include "platform/ui/ggraph.h"
#include "platform/ui/gimage.h"
#include "platform/ui/gloader.h"
#include "platform/util/image_file.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

class Widgets : public UiTest {
 protected:
  Widgets() {
    testkit::WritePng(dir / "UI/Pics/wide.png", 200, 100, 0xFF0000FF);
    UIPackage::AddPackageFromText("UI/Pics", R"(<package id="pics0001" name="Pics">
        <image id="w" name="wide" file="Pics/wide" width="200" height="100"/></package>)");
  }
  // Built before the constructor's body runs, so the folder is there when the picture is written
  // into it.
  testkit::PackagedFolder dir;
};

TEST_F(Widgets, LoaderFillModesPlaceTheTextureCentred) {
  GLoader loader;
  loader.SetSize(100, 100);
  loader.SetURL("ui://pics0001w");
  ASSERT_NE(loader.texture(), nullptr);
  // With a 200 x 100 picture in a 100 x 100 loader, Scale takes the smaller ratio, 0.5: 100 x 50
  // at y = (100 - 50) / 2 = 25. ScaleNoBorder takes the larger, 1: 200 wide at x = (100 - 200) / 2
  // = -50.
  struct Case {
    FillType fill;
    Rect expected;
  } cases[] = {
      {FillType::None, {-50, 0, 200, 100}},
      {FillType::Scale, {0, 25, 100, 50}},
      {FillType::ScaleMatchHeight, {-50, 0, 200, 100}},
      {FillType::ScaleMatchWidth, {0, 25, 100, 50}},
      {FillType::ScaleFree, {0, 0, 100, 100}},
      {FillType::ScaleNoBorder, {-50, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    loader.fill = c.fill;
    EXPECT_EQ(loader.ContentRect(), c.expected) << FillTypeName(c.fill);
  }
  loader.SetURL("UI/Pics/wide");  // a packaged path works too
  EXPECT_NE(loader.texture(), nullptr);
  loader.SetURL("ui://pics0001nope");
  EXPECT_EQ(loader.texture(), nullptr);
}

TEST_F(Widgets, BlurSoftensEdgesInOneCachedTexture) {
  // 64 x 16: white on the left half, black on the right.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
  SDL_Rect left{0, 0, 32, 16};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  std::string why;
  ASSERT_TRUE(ImageFile::SavePng(s, dir / "UI/Pics/edge.png", why)) << why;
  SDL_FreeSurface(s);

  auto a = std::make_shared<GImage>(), b = std::make_shared<GImage>();
  a->SetTexturePath("UI/Pics/edge");
  const TexturePtr plain = a->texture();
  a->SetBlur(0.25f);  // a radius of 4 pixels
  b->SetTexturePath("UI/Pics/edge");
  b->SetBlur(0.25f);
  ASSERT_NE(a->texture(), nullptr);
  EXPECT_NE(a->texture(), plain);
  EXPECT_EQ(a->texture(), b->texture()) << "made once per image and size";

  root().ApplyWindowSize(1280, 640);  // content scale 1: one texel per pixel
  a->SetSize(64, 16);
  root().AddChild(a);
  engine().Render();
  SDL_Surface* shot = engine().graphics().ReadPixels();
  ASSERT_NE(shot, nullptr);
  auto red = [&](int x) { return static_cast<const Uint8*>(shot->pixels)[8 * shot->pitch + x * 4]; };
  EXPECT_EQ(red(2), 255) << "far from the edge the image is as it was";
  EXPECT_EQ(red(61), 0);
  // The edge lies between columns 31 and 32; the bounds are loose, so the exact weights of the
  // blur don't matter.
  EXPECT_GT(red(31), 60) << "across the edge it runs from light to dark";
  EXPECT_LT(red(31), 250);
  EXPECT_GT(red(32), 5);
  EXPECT_LT(red(32), 200);
  SDL_FreeSurface(shot);
}

// Tap returns the answer to the press, not to the release. The popup spans 300 to 400 both ways,
// so (350, 350) is taken and (10, 10) is not.
TEST_F(Widgets, PopupsCloseOnAPressOutside) {
  auto popup = std::make_shared<GGraph>();
  popup->SetSize(100, 100);
  popup->SetPosition(300, 300);
  root().ShowPopup(popup);
  EXPECT_TRUE(root().hasAnyPopup());
  EXPECT_TRUE(Tap({350, 350})) << "a press inside keeps it";
  EXPECT_TRUE(root().hasAnyPopup());
  EXPECT_FALSE(Tap({10, 10})) << "outside: it closes, and the scene gets the press";
  EXPECT_FALSE(root().hasAnyPopup());
  EXPECT_EQ(popup->parent(), nullptr);
}

}  // namespace
}  // namespace plat::ui
