// Per-frame costs of the application core's frame services: advancing 1,000 timers, and the
// main-thread dispatcher running 10,000 queued calls in one step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_kit.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/time_manager.h"
#include "platform/core/log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds

// 1,000 looping timers with intervals spread over 0.5 to 2.5 s, so a handful fire every frame.
void BM_TimeManagerUpdate_1000Timers(benchmark::State& state) {
  plat::Log::SetEcho(false);
  tangent::TimeManager::ClearInvoke();
  std::int64_t fired = 0;
  for (int i = 0; i < 1000; ++i)
    tangent::TimeManager::Add(0.5f + 0.002f * static_cast<float>(i), [&fired] { ++fired; }, true, nullptr);
  for (auto _ : state) tangent::TimeManager::Update(kFrame);
  state.counters["fired_per_frame"] = benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
  tangent::TimeManager::ClearInvoke();
}
BENCHMARK(BM_TimeManagerUpdate_1000Timers)->Unit(benchmark::kMicrosecond);

// One dispatcher step draining 10,000 calls queued before it (queueing is not timed).
void BM_DispatcherDrain_10000Calls(benchmark::State& state) {
  plat::Log::SetEcho(false);
  std::int64_t ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10000; ++i) tangent::MainThreadDispatcher::Enqueue([&ran] { ++ran; });
    state.ResumeTiming();
    tangent::MainThreadDispatcher::ExecuteQueued();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(ran);
}
BENCHMARK(BM_DispatcherDrain_10000Calls)->Unit(benchmark::kMicrosecond);

// Enqueueing alone, as a producer thread pays it per call.
void BM_DispatcherEnqueue(benchmark::State& state) {
  for (auto _ : state) {
    tangent::MainThreadDispatcher::Enqueue([] {});
    if (tangent::MainThreadDispatcher::QueuedCount() >= 10000) {
      state.PauseTiming();
      tangent::MainThreadDispatcher::ExecuteQueued();
      state.ResumeTiming();
    }
  }
  tangent::MainThreadDispatcher::ExecuteQueued();
}
BENCHMARK(BM_DispatcherEnqueue);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
