// Latency of one preference write: each SetInt is a committed, fsynced transaction, so this is
// the price the game pays at every change of a value (level passed, mute toggled). Reads and the
// in-memory fallback are measured beside it for scale. Wall time is the figure that matters:
// most of a write is spent waiting for the disk, not on the CPU. The store lives in a fresh folder under
// the temporary directory (TMPDIR), so point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_kit.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"

namespace {
namespace fs = std::filesystem;

class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "tangent-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    plat::Log::SetEcho(false);
    store_.Open(folder_ / "prefs.sqlite");
  }
  ~TempStore() {
    store_.Close();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  plat::Preferences& store() { return store_; }

 private:
  fs::path folder_;
  plat::Preferences store_;
};

void BM_PrefsSetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.store().Durable()) {
    state.SkipWithError("the store fell back to memory");
    return;
  }
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().SetInt("curLevel", ++value));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The value changes every time: SQLite writes nothing for a value equal to the stored one.
void BM_PrefsSetString(benchmark::State& state) {
  TempStore temp;
  if (!temp.store().Durable()) {
    state.SkipWithError("the store fell back to memory");
    return;
  }
  int played = 0;
  for (auto _ : state) {
    std::string record = R"({"day":20240102,"count":3,"played":)" + std::to_string(++played) + "}";
    benchmark::DoNotOptimize(temp.store().SetString("daily_reset", record));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore temp;
  temp.store().SetInt("curLevel", 12);
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetInt("curLevel"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetIntInMemory(benchmark::State& state) {
  plat::Preferences store;
  store.OpenInMemory();
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("curLevel", ++value));
}
BENCHMARK(BM_PrefsSetIntInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
