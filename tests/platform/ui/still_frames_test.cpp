// Drawing less: a frame that would look the same as the last is not drawn, and the still
// full-screen layers at the bottom come from one picture composed once, with the very pixels
// the layers draw.
#include <SDL.h>

#include <cstring>
#include <functional>

#include "platform/app/render_context.h"
#include "platform/ui/backdrop.h"
#include "platform/ui/gimage.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// A w x h texture whose pixels come from `pixel(x, y)` (RGBA).
TexturePtr MakeTexture(Engine& engine, int w, int h, Uint32 (*pixel)(int, int)) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
  TexturePtr t = Texture::FromSurface(engine.graphics().renderer(), s, "test");
  SDL_FreeSurface(s);
  return t;
}

Uint32 OpaqueGradient(int x, int y) { return (Uint32(x * 30) << 24) | (Uint32(y * 40) << 16) | 0x8000FF; }
Uint32 SeeThrough(int x, int y) { return 0xFFFFFF00u | Uint32((x + y) * 9 % 256); }

class StillFrames : public UiTest {
 protected:
  StillFrames() {
    // The window is 1280 x 720: 1138 x 640 design units at a content scale of 1.125.
    back = Image(MakeTexture(engine(), 8, 6, OpaqueGradient), {0, 0, 1138, 640});
    over = Image(MakeTexture(engine(), 16, 16, SeeThrough), {10, 0, 1100, 640});
    button = Image(MakeTexture(engine(), 4, 4, SeeThrough), {500, 300, 100, 100});
  }
  std::shared_ptr<GImage> Image(TexturePtr texture, Rect r) {
    auto image = std::make_shared<GImage>();
    image->SetTexture(std::move(texture));
    image->SetPosition(r.x, r.y);
    image->SetSize(r.w, r.h);
    root().AddChild(image);
    return image;
  }
  // The frame's pixels as the engine draws it, and the quads it listed.
  std::vector<Uint32> Frame(std::vector<CapturedQuad>* quads = nullptr) {
    SetDrawCapture(quads);
    engine().Render();
    SetDrawCapture(nullptr);
    return Pixels();
  }
  std::vector<Uint32> Pixels() {
    SDL_Surface* s = engine().graphics().ReadPixels();
    std::vector<Uint32> out(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) std::memcpy(out.data() + y * s->w, static_cast<Uint8*>(s->pixels) + y * s->pitch, s->w * 4u);
    SDL_FreeSurface(s);
    return out;
  }
  // The same quads drawn one by one, as the interface drew them before it had a backdrop.
  std::vector<Uint32> DrawnDirectly(const std::vector<CapturedQuad>& quads) {
    engine().graphics().Clear(Color::Black());
    for (const CapturedQuad& q : quads) DrawCaptured(engine().graphics().renderer(), q);
    return Pixels();
  }
  std::shared_ptr<GImage> back, over, button;
};

TEST_F(StillFrames, TheBackdropHoldsTheVeryPixelsOfTheLayersUnderIt) {
  std::vector<CapturedQuad> quads;
  const auto frame = Frame(&quads);
  ASSERT_EQ(quads.size(), 3u);
  Backdrop probe;
  SDL_Renderer* r = engine().graphics().renderer();
  for (int i = 1; i < Backdrop::kDrawsBeforeComposing; ++i)
    ASSERT_EQ(probe.Draw(r, quads, 1280, 720), 0u) << "layers seen in " << i << " frames are drawn as they are";
  EXPECT_EQ(probe.Draw(r, quads, 1280, 720), 2u) << "the opaque picture and the large one over it";
  EXPECT_EQ(probe.Draw(r, quads, 1280, 720), 2u) << "then drawn from the picture";
  EXPECT_TRUE(frame == DrawnDirectly(quads));
  for (int i = 0; i <= Backdrop::kDrawsBeforeComposing; ++i)
    ASSERT_TRUE(Frame() == frame) << "frame " << i << ": drawn as it is, then from the composed picture";

  over->SetAlpha(0.5f);  // a layer that changes is composed again
  quads.clear();
  const auto faded = Frame(&quads);
  EXPECT_FALSE(faded == frame);
  EXPECT_TRUE(faded == DrawnDirectly(quads));
  for (int i = 0; i <= Backdrop::kDrawsBeforeComposing; ++i) ASSERT_TRUE(Frame() == faded) << "frame " << i;
}

TEST_F(StillFrames, OnlyFramesInARowWithTheSameLayersComposeThem) {
  std::vector<CapturedQuad> quads;
  Frame(&quads);
  SDL_Renderer* r = engine().graphics().renderer();
  Backdrop probe;
  const std::vector<CapturedQuad> faded = [&] {
    std::vector<CapturedQuad> q = quads;
    q[1].rgba[3] = 128;  // the layer over the picture half faded: only the picture qualifies
    return q;
  }();
  const std::vector<CapturedQuad> none;
  // Every frame but the last before composing, then one that breaks the row: it starts again.
  for (const std::vector<CapturedQuad>* breaker : {&faded, &none}) {
    probe.Draw(r, *breaker, 1280, 720);
    for (int i = 1; i < Backdrop::kDrawsBeforeComposing; ++i) ASSERT_EQ(probe.Draw(r, quads, 1280, 720), 0u);
    probe.Draw(r, *breaker, 1280, 720);
    EXPECT_EQ(probe.Draw(r, quads, 1280, 720), 0u) << (breaker == &none ? "after a frame without layers" : "after other layers");
  }
  for (int i = 2; i < Backdrop::kDrawsBeforeComposing; ++i) ASSERT_EQ(probe.Draw(r, quads, 1280, 720), 0u);
  EXPECT_EQ(probe.Draw(r, quads, 1280, 720), 2u) << "the frames in a row since the last break";
}

TEST_F(StillFrames, OnlyAnOpaqueWholeWindowPictureStartsABackdrop) {
  std::vector<CapturedQuad> quads;
  Frame(&quads);
  SDL_Renderer* r = engine().graphics().renderer();
  Backdrop probe;
  auto composed = [&](const std::vector<CapturedQuad>& q, int w) {  // drawn until it would be composed
    for (int i = 1; i < Backdrop::kDrawsBeforeComposing; ++i) probe.Draw(r, q, w, 720);
    return probe.Draw(r, q, w, 720);
  };
  std::vector<CapturedQuad> seeThroughFirst(quads.begin() + 1, quads.end());
  EXPECT_EQ(composed(seeThroughFirst, 1280), 0u);
  EXPECT_EQ(composed(quads, 1400), 0u) << "a picture that does not cover the window";
  quads[1].rgba[0] = 200;  // tinted: drawn as it is, over the backdrop
  EXPECT_EQ(composed(quads, 1280), 1u);
}

TEST_F(StillFrames, AFrameIsDrawnOnlyWhenSomethingOnItChanged) {
  Frame();
  EXPECT_FALSE(root().NeedsRedraw());
  EXPECT_FALSE(engine().FrameNeedsDrawing()) << "nothing moved since the last drawn frame";
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"moved", [&] { button->SetPosition(510, 300); }},
      {"faded", [&] { button->SetAlpha(0.5f); }},
      {"tinted", [&] { button->color = Color{1, 0, 0, 1}; }},
      {"new picture", [&] { button->SetTexture(MakeTexture(engine(), 4, 4, SeeThrough)); }},
      {"hidden", [&] { button->SetVisible(false); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_TRUE(root().NeedsRedraw()) << c.what;
    Frame();
    EXPECT_FALSE(root().NeedsRedraw()) << c.what << ", once drawn";
  }
}

// A pass drawn before the interface, or after it: it paints the whole window red unless it is
// told that a later pass covers the window, and remembers what it was told.
template <int Order>
struct PaintingPass : Module {
  int order() const override { return Order; }
  void RenderWorld(RenderContext& ctx) override { worldHidden = ctx.hidden; }
  void RenderOverlay(RenderContext& ctx) override {
    overlayHidden = ctx.hidden;
    if (ctx.hidden || Order > 1000) return;
    SDL_SetRenderDrawColor(ctx.renderer, 255, 0, 0, 255);
    SDL_RenderClear(ctx.renderer);
  }
  bool worldHidden = false, overlayHidden = false;
};

// What an opaque whole-window picture at the bottom of the interface covers is not drawn: the
// passes under it are told so and the frame has the same pixels; passes over it draw as ever.
TEST_F(StillFrames, AnOpaqueWholeWindowPictureHidesThePassesUnderIt) {
  const auto alone = Frame();
  auto& under = engine().Add<PaintingPass<50>>();
  auto& over = engine().Add<PaintingPass<1500>>();
  EXPECT_TRUE(root().CoversWindow(1280, 720));
  EXPECT_TRUE(Frame() == alone) << "the red under the backdrop never shows";
  EXPECT_TRUE(under.worldHidden);
  EXPECT_TRUE(under.overlayHidden);
  EXPECT_FALSE(over.overlayHidden);
  EXPECT_TRUE(over.worldHidden) << "every pass's world is under the interface";

  struct Uncovered {
    const char* what;
    std::function<void()> apply;
  } cases[] = {
      {"tinted", [&] { back->color = Color{1, 1, 1, 0.5f}; }},
      {"narrower", [&] { back->SetSize(1000, 640); }},
      {"hidden", [&] { back->SetVisible(false); }},
  };
  for (const Uncovered& c : cases) {
    c.apply();
    EXPECT_FALSE(root().CoversWindow(1280, 720)) << c.what;
    Frame();
    EXPECT_FALSE(under.overlayHidden) << c.what;
    EXPECT_FALSE(under.worldHidden) << c.what;
  }
  EXPECT_FALSE(root().CoversWindow(1400, 720)) << "not laid out for that window";
}

TEST_F(StillFrames, TexturesKnowWhetherTheyAreOpaque) {
  EXPECT_TRUE(MakeTexture(engine(), 8, 6, OpaqueGradient)->opaque());
  EXPECT_FALSE(MakeTexture(engine(), 8, 6, SeeThrough)->opaque());
  EXPECT_FALSE(MakeTexture(engine(), 8, 6, [](int x, int y) { return x == 7 && y == 5 ? 0xFFFFFFFEu : 0xFFFFFFFFu; })->opaque())
      << "one texel is enough";
}

}  // namespace
}  // namespace plat::ui
