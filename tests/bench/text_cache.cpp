// What a text costs per frame: a cache hit (the same text again) against a miss (shaping,
// drawing and uploading a new image), for Latin, Chinese and a mixed-script line, and the
// layout of a 40-character label in Latin, Arabic and Thai, on one line and wrapped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_kit.h"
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

// Forty code points each: a label as the interface shows one.
const char* const kLabels[] = {"Thank you for rating us! Level 12 clear.", "شكرا لتقييمك! أكملت المستوى 3/10 بنجاح!!",
                               "ขอบคุณที่ให้คะแนนเกมของเรา แตะเพื่อเล่น!"};
constexpr int kLabelWrap = 200;  // pixels: two or three lines at 24 pixels

// wrap 0: one line; else wrapped to kLabelWrap.
const plat::TextImage& Label(SoftwareTarget& target, long index, int wrap) {
  const plat::TextStyle style{.size = 24};
  return wrap ? target.text->Block(style, kLabels[index], kLabelWrap, plat::TextAlign::Center)
              : target.text->Line(style, kLabels[index]);
}

void BM_Label40Miss(benchmark::State& state) {
  SoftwareTarget target;
  Label(target, state.range(0), static_cast<int>(state.range(1)));  // fonts opened before timing
  for (auto _ : state) {
    state.PauseTiming();
    target.text->ClearCache();  // the same label, never cached
    state.ResumeTiming();
    benchmark::DoNotOptimize(Label(target, state.range(0), static_cast<int>(state.range(1))).height);
  }
  state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_Label40Miss)->ArgsProduct({{0, 1, 2}, {0, 1}});

void BM_Label40Hit(benchmark::State& state) {
  SoftwareTarget target;
  Label(target, state.range(0), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(Label(target, state.range(0), static_cast<int>(state.range(1))).height);
  state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_Label40Hit)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
