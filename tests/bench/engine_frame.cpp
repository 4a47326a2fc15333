// Frame costs of the engine: 200 sprites and 10 text labels at 1280 x 720 on the offscreen
// software renderer against raw SDL drawing the same textures, and the empty-frame rate of the
// loop on the virtual clock without rendering.
//
//   BM_Engine200Sprites10Labels  whole frames, SDL's rasteriser included (most of the time).
//   BM_RawSdl200Sprites10Labels  the same draws made straight through SDL.
//   BM_Frame200Ratio             both, in alternating blocks of whole frames, so that machine
//                                noise hits both alike; "ratio" is engine time / raw time.
//                                Limit: 1.05 or less.
//   BM_EngineOverhead            what the engine adds to the draw calls themselves: both paths
//                                draw into a 1 x 1 target, where SDL clips every triangle and
//                                copy away and fills one pixel, so next to nothing is
//                                rasterised. Blocks of engine frames and of raw frames take
//                                turns in one run so that machine noise hits both alike;
//                                "ratio" is engine time / raw time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench_kit.h"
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
      auto& go = engine.scene().CreateObject("sprite " + std::to_string(i));
      go.transform().SetLocalPosition({-8 + (i % 20) * 0.8f, -4 + (i / 20) * 0.8f, 0});
      go.transform().SetLocalRotation(i * 7.0f);
      auto& sr = go.AddComponent<plat::SpriteRenderer>();
      sr.sprite = sprite;
      sr.color = {1, 0.5f, 0.2f, 1};
      sprites.push_back(&sr);
    }
    for (int i = 0; i < kLabels; ++i) {
      auto& go = engine.scene().CreateObject("label " + std::to_string(i));
      auto& r = go.AddComponent<plat::ScreenRect>();
      r.anchor = {0.5f, 0.1f + i * 0.08f};
      r.size = {400, 40};
      auto& t = go.AddComponent<plat::ScreenText>();
      t.text = std::string("Level ") + std::to_string(i + 1);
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
struct RawFrame {
  SDL_Renderer* r;
  plat::TexturePtr disc;
  std::vector<plat::TextImage> labels;

  explicit RawFrame(Scene200& s) : r(s.engine.graphics().renderer()), disc(s.disc) {
    auto& text = plat::TextService::Get();
    plat::TextStyle style;
    style.size = 36;
    for (int i = 0; i < kLabels; ++i) labels.push_back(text.Block(style, std::string("Level ") + std::to_string(i + 1), 0, plat::TextAlign::Center));
  }

  void Draw() const {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSprites; ++i) {
      float cx = 640 + (-8 + (i % 20) * 0.8f) * 72, cy = 360 - (-4 + (i / 20) * 0.8f) * 72;
      float a = i * 7.0f * 3.14159265f / 180, c = std::cos(a) * 32 * 0.72f, sn = std::sin(a) * 32 * 0.72f;
      SDL_Color col{255, 128, 51, 255};
      SDL_Vertex v[4] = {{{cx - c + sn, cy - sn - c}, col, {0, 0}}, {{cx + c + sn, cy + sn - c}, col, {1, 0}},
                         {{cx + c - sn, cy + sn + c}, col, {1, 1}}, {{cx - c - sn, cy - sn + c}, col, {0, 1}}};
      SDL_RenderGeometry(r, disc->sdl(), v, 4, kIndices, 6);
    }
    for (int i = 0; i < kLabels; ++i) {
      SDL_FRect dst{640.0f - labels[i].width / 2, 72.0f + i * 57.6f, static_cast<float>(labels[i].width), static_cast<float>(labels[i].height)};
      SDL_RenderCopyF(r, labels[i].texture->sdl(), nullptr, &dst);
    }
  }
};

void BM_RawSdl200Sprites10Labels(benchmark::State& state) {
  Scene200 s;
  RawFrame raw(s);
  for (auto _ : state) raw.Draw();
  state.SetLabel("same draws, no engine");
}

void BM_Frame200Ratio(benchmark::State& state) {
  Scene200 s;
  RawFrame raw(s);
  s.engine.Render();  // text images are made once, then cached
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 10;  // frames per timed block
  double engine = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) s.engine.Render();
    SDL_RenderFlush(raw.r);
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) raw.Draw();
    SDL_RenderFlush(raw.r);
    auto t2 = Clock::now();
    engine += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ratio"] = engine / bare;
  state.counters["engine_ms"] = engine / frames * 1e3;
  state.counters["raw_ms"] = bare / frames * 1e3;
}

void BM_EngineOverhead(benchmark::State& state) {
  Scene200 s;
  RawFrame raw(s);
  SDL_Renderer* r = raw.r;
  s.engine.Render();  // text images are made once, then cached
  SDL_Texture* pixel = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!pixel || SDL_SetRenderTarget(r, pixel) != 0) {
    state.SkipWithError((std::string("no 1 x 1 render target: ") + SDL_GetError()).c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 20;  // frames per timed block
  double engine = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) s.engine.Render();
    SDL_RenderFlush(r);  // queued draws run here at the latest
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) raw.Draw();
    SDL_RenderFlush(r);
    auto t2 = Clock::now();
    engine += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(pixel);
  const double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ratio"] = engine / bare;
  state.counters["engine_us"] = engine / frames * 1e6;
  state.counters["raw_us"] = bare / frames * 1e6;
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
BENCHMARK(BM_Frame200Ratio)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineOverhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrameFixedDt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithLimits(argc, argv, {{"BM_Frame200Ratio", "ratio", "a frame of 200 sprites and 10 labels, engine / raw SDL", bench::Bound::AtMost, 1.05}});
}
