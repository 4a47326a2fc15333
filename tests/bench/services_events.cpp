// The main thread's cost of one game event: composing it (AnalysticsUtil), the bridge's ignore
// check and conversion, and the analytics stand-in's rule check and formatting. The write to
// "analytics.jsonl" happens on the stand-in's writer thread and is not in the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "bench_kit.h"
#include "game/services/analystics_util.h"
#include "game/services/third_sdk.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/data_folders.h"

namespace {

struct Run {
  Run() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("tangent-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    plat::DataFolders::SetWritable(dir);
    plat::Log::SetEcho(false);
    engine = std::make_unique<plat::Engine>(plat::EngineConfig::ForTests());
    std::string why;
    if (!plat::AddStandardModules(*engine, &why)) std::fprintf(stderr, "bench: %s\n", why.c_str());
    tangent::ThirdSdk::ThirdSDK::inst().firebase().OnDependencies(true, "Available");
    tangent::AnalysticsUtil::Init();
  }
  ~Run() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  plat::DataFolders::ScopedWritable restore;  // the folder chosen before comes back afterwards
  std::filesystem::path dir;
  std::unique_ptr<plat::Engine> engine;
};

void BM_GameEndEvent(benchmark::State& state) {
  Run run;
  std::int32_t level = 1;
  for (auto _ : state) tangent::AnalysticsUtil::CollectGameEnd(level++, 0, 42, 0, 2, "12,15,21,");
}
BENCHMARK(BM_GameEndEvent);

void BM_AdShowedEvent(benchmark::State& state) {
  Run run;
  for (auto _ : state)
    tangent::AnalysticsUtil::CollectAD("ad_showed", "admob", "rv_main", "", 1.25, 4, 0, 0, "scn_video_relive",
                                       "grp_video", -1, 0, 0);
}
BENCHMARK(BM_AdShowedEvent);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
