// What a text costs per frame: a cache hit (the same text again) against a miss (shaping,
// drawing and uploading a new image), for Latin, Chinese and a mixed-script line.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/render/text/text_renderer.h"

namespace {

const char* const kTexts[] = {"Level 12 - You Win!", "感谢您的评价。您是否要给我们发送建议？",
                              "Level 关卡 ไทย العربية 12"};

// A software renderer drawing into a plain surface: no window, no GPU.
class SoftwareTarget {
 public:
  SoftwareTarget() {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    plat::Log::SetEcho(false);
    text = std::make_unique<plat::TextRenderer>(renderer_);
  }
  ~SoftwareTarget() {
    text.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    SDL_Quit();
  }
  std::unique_ptr<plat::TextRenderer> text;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

void BM_LineCacheHit(benchmark::State& state) {
  SoftwareTarget target;
  const plat::TextStyle style{.size = 32};
  const std::string text = kTexts[state.range(0)];
  target.text->Line(style, text);
  for (auto _ : state) benchmark::DoNotOptimize(target.text->Line(style, text).texture.get());
  state.SetLabel(text);
}
BENCHMARK(BM_LineCacheHit)->DenseRange(0, 2);

void BM_LineCacheMiss(benchmark::State& state) {
  SoftwareTarget target;
  const plat::TextStyle style{.size = 32};
  const std::string base = kTexts[state.range(0)];
  target.text->Line(style, base);  // fonts opened before timing
  long n = 0;
  for (auto _ : state) {
    // A number the cache has never seen makes every call a miss (old images age out).
    benchmark::DoNotOptimize(target.text->Line(style, base + std::to_string(n++)).texture.get());
  }
  state.SetLabel(base);
}
BENCHMARK(BM_LineCacheMiss)->DenseRange(0, 2);

void BM_MeasureCacheHit(benchmark::State& state) {
  SoftwareTarget target;
  const plat::TextStyle style{.size = 32};
  for (auto _ : state) benchmark::DoNotOptimize(target.text->Measure(style, kTexts[2]));
}
BENCHMARK(BM_MeasureCacheHit);

void BM_WrappedBlockMiss(benchmark::State& state) {
  SoftwareTarget target;
  const plat::TextStyle style{.size = 24};
  const std::string base = "Thank you for rating us. Would you like to send us a suggestion? ";
  target.text->Block(style, base, 300, plat::TextAlign::Center);
  long n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(target.text->Block(style, base + std::to_string(n++), 300, plat::TextAlign::Center).height);
}
BENCHMARK(BM_WrappedBlockMiss);

}  // namespace

BENCHMARK_MAIN();
