// Frame costs of the engine: 200 sprites and 10 text labels at 1280 x 720 on the offscreen
// software renderer against raw SDL drawing the same textures, and the empty-frame rate of the
// loop on the virtual clock without rendering.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_service.h"
#include "platform/scene/scene.h"

namespace {

constexpr int kSprites = 200;
constexpr int kLabels = 10;

// A 64 x 64 opaque disc, the size of a circle sprite.
plat::TexturePtr MakeDisc(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = x - 31.5f, dy = y - 31.5f;
      px[y * 64 + x] = dx * dx + dy * dy < 32 * 32 ? 0xFFFFFFFFu : 0u;
    }
  auto t = plat::Texture::FromSurface(r, s, "disc");
  SDL_FreeSurface(s);
  return t;
}

struct Scene200 {
  plat::Engine engine{[] {
    auto c = plat::EngineConfig::ForTests();
    return c;
  }()};
  std::vector<plat::SpriteRenderer*> sprites;
  plat::TexturePtr disc;

  Scene200() {
    plat::Log::SetEcho(false);
    auto& cam = engine.scene().CreateObject("cam");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<plat::Camera>();
    disc = MakeDisc(engine.graphics().renderer());
    auto sprite = plat::Sprite::FromTexture(disc, 100);
    for (int i = 0; i < kSprites; ++i) {
      auto& go = engine.scene().CreateObject("s" + std::to_string(i));
      go.transform().SetLocalPosition({-8 + (i % 20) * 0.8f, -4 + (i / 20) * 0.8f, 0});
      go.transform().SetLocalRotation(i * 7.0f);
      auto& sr = go.AddComponent<plat::SpriteRenderer>();
      sr.sprite = sprite;
      sr.color = {1, 0.5f, 0.2f, 1};
      sprites.push_back(&sr);
    }
    for (int i = 0; i < kLabels; ++i) {
      auto& go = engine.scene().CreateObject("l" + std::to_string(i));
      auto& r = go.AddComponent<plat::ScreenRect>();
      r.anchor = {0.5f, 0.1f + i * 0.08f};
      r.size = {400, 40};
      auto& t = go.AddComponent<plat::ScreenText>();
      t.text = "Level " + std::to_string(i + 1);
      t.style.size = 32;
    }
  }
};

void BM_Engine200Sprites10Labels(benchmark::State& state) {
  Scene200 s;
  s.engine.Render();  // text images are made once, then cached
  for (auto _ : state) s.engine.Render();
  state.SetLabel("frame incl. software rasterising");
}

// The same textures drawn straight through SDL, as a hand-written renderer would.
void BM_RawSdl200Sprites10Labels(benchmark::State& state) {
  Scene200 s;
  SDL_Renderer* r = s.engine.graphics().renderer();
  auto& text = plat::TextService::Get();
  std::vector<plat::TextImage> labels;
  plat::TextStyle style;
  style.size = 36;
  for (int i = 0; i < kLabels; ++i) labels.push_back(text.Block(style, "Level " + std::to_string(i + 1), 0, plat::TextAlign::Center));
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSprites; ++i) {
      float cx = 640 + (-8 + (i % 20) * 0.8f) * 72, cy = 360 - (-4 + (i / 20) * 0.8f) * 72;
      float a = i * 7.0f * 3.14159265f / 180, c = std::cos(a) * 32 * 0.72f, sn = std::sin(a) * 32 * 0.72f;
      SDL_Color col{255, 128, 51, 255};
      SDL_Vertex v[4] = {{{cx - c + sn, cy - sn - c}, col, {0, 0}}, {{cx + c + sn, cy + sn - c}, col, {1, 0}},
                         {{cx + c - sn, cy + sn + c}, col, {1, 1}}, {{cx - c - sn, cy - sn + c}, col, {0, 1}}};
      SDL_RenderGeometry(r, s.disc->sdl(), v, 4, kIndices, 6);
    }
    for (int i = 0; i < kLabels; ++i) {
      SDL_FRect dst{640.0f - labels[i].width / 2, 72.0f + i * 57.6f, static_cast<float>(labels[i].width), static_cast<float>(labels[i].height)};
      SDL_RenderCopyF(r, labels[i].texture->sdl(), nullptr, &dst);
    }
  }
  state.SetLabel("same draws, no engine");
}

// The whole loop with nothing in the scene, not drawing (headless), on the virtual clock.
void BM_EmptyFrameFixedDt(benchmark::State& state) {
  plat::Log::SetEcho(false);
  plat::Engine engine(plat::EngineConfig::ForTests());
  for (auto _ : state) engine.Step();
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Engine200Sprites10Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdl200Sprites10Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrameFixedDt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
