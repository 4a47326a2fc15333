// The ad layer's cost per frame on the main thread: the agent's step (ad clock, waiting actions,
// the request queue) and the mobile-ads stand-in's frame hooks (its due answers, the overlay
// pass), with 10 units deployed. "loading" has 5 loads in flight that never answer and 5 idle
// units; "queued" asks for all 10, so 5 more wait for a slot every frame. Goal: at most 20 µs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench_kit.h"
#include "game/ads/ad_agent.h"
#include "game/ads/ad_trader.h"
#include "game/core/core.h"
#include "game/core/main_thread_dispatcher.h"
#include "platform/app/engine.h"
#include "platform/app/render_context.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/data_folders.h"

namespace {

struct Run {
  explicit Run(int scenesLoaded) {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("tangent-bench-ads-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "sdk_qa.json") << R"({"mobile_ads": {"load_ms": "never"}})";
    plat::DataFolders::SetWritable(dir);
    plat::Log::SetEcho(false);
    engine = std::make_unique<plat::Engine>(plat::EngineConfig::ForTests());
    std::string why;
    if (!plat::AddStandardModules(*engine, &why)) std::fprintf(stderr, "bench: %s\n", why.c_str());
    engine->scene().CreateObject("Core").AddComponent<tangent::Core>();
    engine->scene().CreateObject("MainThreadDispatcher").AddComponent<tangent::MainThreadDispatcher>();
    agent = &engine->scene().CreateObject("AdAgent").AddComponent<tangent::Ad::AdAgent>();
    engine->Step();
    agent->InitAd();
    std::string units, groups, scenes;
    for (int i = 0; i < 10; ++i) {
      const std::string n = std::to_string(i), sep = i ? "," : "";
      units += sep + "{\"code\":\"u" + n + "\",\"unit\":\"id" + n + "\",\"platform\":\"admob\",\"format\":\"interstitial\",\"weight\":" + n + "}";
      groups += sep + "{\"code\":\"g" + n + "\",\"units\":[{\"unit\":\"u" + n + "\"}]}";
      scenes += sep + "{\"code\":\"s" + n + "\",\"groups\":[{\"group\":\"g" + n + "\"}]}";
    }
    tangent::Ad::ADTrader::inst().Deploy("{\"units\":[" + units + "],\"groups\":[" + groups + "],\"scenes\":[" + scenes + "]}");
    for (int i = 0; i < scenesLoaded; ++i) tangent::Ad::ADTrader::inst().Load(std::string("s").append(std::to_string(i)));
    sdk = plat::sdk::mobileads::MobileAds::Find();
  }
  ~Run() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  plat::DataFolders::ScopedWritable restore;  // the folder chosen before comes back afterwards
  std::filesystem::path dir;
  std::unique_ptr<plat::Engine> engine;
  tangent::Ad::AdAgent* agent = nullptr;
  plat::sdk::mobileads::MobileAds* sdk = nullptr;
};

void AdLayerFrame(benchmark::State& state, int scenesLoaded) {
  Run run(scenesLoaded);
  plat::RenderContext ctx;  // no renderer: the pass decides what to draw and draws nothing
  ctx.width = 1280;
  ctx.height = 720;
  ctx.uiScale = 720.f / 640.f;
  for (auto _ : state) {
    run.agent->Update();
    run.sdk->BeforeUpdate();
    run.sdk->RenderOverlay(ctx);
  }
}

void BM_AdLayerFrame_Loading(benchmark::State& state) { AdLayerFrame(state, 5); }
void BM_AdLayerFrame_Queued(benchmark::State& state) { AdLayerFrame(state, 10); }
BENCHMARK(BM_AdLayerFrame_Loading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdLayerFrame_Queued)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
