// One frame's tween pass with 1,000 tweens running: transform moves (bound to their object's
// handle), generic getter/setter tweens, and the same moves nested ten to a sequence. The
// tweens loop forever so that every iteration advances all of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_kit.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tweens.h"

namespace {

constexpr int kTweens = 1000;

struct Kit {
  plat::Engine engine{plat::EngineConfig::ForTests()};
  std::vector<plat::GameObject*> objects;
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);

  Kit() {
    plat::Log::SetEcho(false);
    for (int i = 0; i < kTweens; ++i) objects.push_back(&engine.scene().CreateObject("object " + std::to_string(i)));
    engine.Step();  // the first frame (deltaTime 0); later passes read 1/60 s
  }
  plat::Tween Move(int i) {
    return plat::MoveTo(objects[i]->transform(), {1.0f + i, 2, 0}, 1.0f).SetEase(plat::Ease::OutExpo);
  }
  void Pass(benchmark::State& state) {
    auto& kit = engine.module<plat::Tweens>();
    for (auto _ : state) kit.AfterUpdate();
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["running"] = plat::Tweens::ActiveCount();
  }
};

void BM_TweenPass1000TransformMoves(benchmark::State& state) {
  Kit k;
  for (int i = 0; i < kTweens; ++i) k.Move(i).SetLoops(-1, plat::LoopType::Yoyo);
  k.engine.Step();
  k.Pass(state);
}
BENCHMARK(BM_TweenPass1000TransformMoves);

void BM_TweenPass1000GenericFloats(benchmark::State& state) {
  Kit k;
  for (int i = 0; i < kTweens; ++i) {
    float& v = k.values[i];
    plat::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
  }
  k.engine.Step();
  k.Pass(state);
}
BENCHMARK(BM_TweenPass1000GenericFloats);

void BM_TweenPass1000MovesIn100Sequences(benchmark::State& state) {
  Kit k;
  for (int s = 0; s < kTweens / 10; ++s) {
    plat::Sequence seq = plat::Tweens::NewSequence();
    for (int j = 0; j < 10; ++j) seq.Join(k.Move(s * 10 + j));
    seq.AppendCallback([] {}).SetLoops(-1);
  }
  k.engine.Step();
  k.Pass(state);
}
BENCHMARK(BM_TweenPass1000MovesIn100Sequences);

// Making and killing by target, as a replay does for the camera and the ball every attempt.
void BM_Start1000MovesAndKillByTarget(benchmark::State& state) {
  Kit k;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) k.Move(i);
    for (int i = 0; i < kTweens; ++i) plat::Tweens::Kill(&k.objects[i]->transform());
    k.engine.module<plat::Tweens>().AfterUpdate();  // drops the killed ones
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Start1000MovesAndKillByTarget);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
