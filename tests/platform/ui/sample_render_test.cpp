// The sample package's window drawn headless at 1280 x 720; the frame is saved as a PNG
// (ui_kit_sample.png in the system's temp folder) for a person to look at.
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/text_service.h"
#include "platform/ui/glist.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

class SampleWindow : public Window {
 public:
  SampleWindow() { AddUISource(std::make_shared<PackageSource>("UI/KitSample")); }

 protected:
  void OnInit() override {
    SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("KitSample", "SampleWindow")));
    CenterOnRoot(true);
    auto* list = contentPane()->GetChild<GList>("list");
    list->itemRenderer = [](int index, GObject& row) {
      static_cast<GComponent&>(row).GetChild<GTextField>("label")->SetText("Row " + std::to_string(index + 1) + " of 20");
    };
    list->SetNumItems(20);
    list->ScrollToView(18, false, true);
    list->pane().SetPosY(list->pane().posY() + 28);  // rows cut at both edges show the clip
  }
};

struct Pixels {
  explicit Pixels(SDL_Surface* s) : surface(s) {}
  ~Pixels() { SDL_FreeSurface(surface); }
  SDL_Color At(float x, float y) const {
    auto* p = static_cast<const Uint8*>(surface->pixels) + static_cast<int>(y) * surface->pitch + static_cast<int>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  SDL_Surface* surface;
};

class SampleRender : public UiTest {
 protected:
  // Window pixels of a point in the window's coordinates.
  Vec2 Px(const Window& w, Vec2 local) const { return w.LocalToGlobal(local) * 1.125f; }
};

TEST_F(SampleRender, ShowsTextAnImageAButtonAndAClippedList) {
  auto w = std::make_shared<SampleWindow>();
  w->Show();
  ASSERT_TRUE(w->inited()) << "UI/KitSample loads from the packaged resources";
  engine().Render();
  auto shot = std::filesystem::temp_directory_path() / "ui_kit_sample.png";
  ASSERT_TRUE(engine().graphics().SavePng(shot.string()));
  std::printf("screenshot: %s\n", shot.string().c_str());
  Pixels px(engine().graphics().ReadPixels());
  ASSERT_NE(px.surface, nullptr);
  ASSERT_EQ(px.surface->w, 1280);

  Vec2 p = Px(*w, {20, 300});  // the frame's background
  SDL_Color bg = px.At(p.x, p.y);
  EXPECT_EQ(bg.r, 0x1E);
  EXPECT_EQ(bg.b, 0x38);
  p = Px(*w, {50, 470});  // the button's image
  EXPECT_GT(px.At(p.x, p.y).r, 200);
  EXPECT_LT(px.At(p.x, p.y).b, 120);
  p = Px(*w, {60 + 64 + 48, 120 + 64});  // on the logo's ring
  EXPECT_GT(px.At(p.x, p.y).b, 150);

  // Rows are cut where the list ends: above and below it only the frame shows.
  SDL_Color above = px.At(Px(*w, {600, 110}).x, Px(*w, {600, 110}).y);
  SDL_Color inside = px.At(Px(*w, {600, 160}).x, Px(*w, {600, 160}).y);
  SDL_Color below = px.At(Px(*w, {600, 403}).x, Px(*w, {600, 403}).y);
  EXPECT_EQ(above.r, bg.r) << "nothing of the rows above the list";
  EXPECT_EQ(inside.b, 92) << "a row's background inside";
  EXPECT_LT(below.b, 60) << "nothing of the rows below it (the frame's dark fill)";

  // Text: white pixels in the title's band, light ones in the body's.
  int white = 0;
  for (float y = 24; y < 80; y += 1)
    for (float x = 40; x < 400; x += 1) {
      Vec2 q = Px(*w, {x, y});
      SDL_Color c = px.At(q.x, q.y);
      white += c.r > 200 && c.g > 200 && c.b > 200;
    }
  EXPECT_GT(white, 200);
}

TEST_F(SampleRender, FramesThatChangeNothingAskNothingOfTheTextRenderer) {
  auto w = std::make_shared<SampleWindow>();
  w->Show();
  engine().Render();
  TextCacheStats before = TextService::Get().cacheStats();
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    engine().Render();
  }
  TextCacheStats after = TextService::Get().cacheStats();
  EXPECT_EQ(after.hits + after.misses, before.hits + before.misses) << "layouts and text images are kept";
  w->contentPane()->GetChild<GList>("list")->pane().SetPosY(56 * 3);  // rows recycled: their texts change
  engine().Render();
  EXPECT_GT(TextService::Get().cacheStats().hits + TextService::Get().cacheStats().misses, after.hits + after.misses);
}

}  // namespace
}  // namespace plat::ui
