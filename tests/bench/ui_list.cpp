// What the UI kit costs per frame, for a full-screen window whose 20-row looping list is being
// dragged: the kit's own work (input, tickers, layout, list recycling, building the draws,
// without the renderer's rasterising), the whole frame against raw SDL drawing the same quads
// in the same run, and making the window from its package.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_kit.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/app/render_context.h"
#include "platform/storage/data_folders.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/glist.h"
#include "platform/ui/groot.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/ticker.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/window.h"

namespace {

using namespace plat;
using namespace plat::ui;

std::filesystem::path ResourcesFolder() {
  if (const char* src = std::getenv("TANGENT_SOURCE_DIR")) return std::filesystem::path(src) / "resources";
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

class FullScreenSample : public Window {
 public:
  FullScreenSample() { AddUISource(std::make_shared<PackageSource>("UI/KitSample")); }
  GList* list = nullptr;

 protected:
  void OnInit() override {
    SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("KitSample", "SampleWindow")));
    MakeFullScreenOnRoot();
    list = contentPane()->GetChild<GList>("list");
    list->itemRenderer = [](int index, GObject& row) {
      static_cast<GComponent&>(row).GetChild<GTextField>("label")->SetText("Row " + std::to_string(index + 1));
    };
    list->SetNumItems(20);
  }
};

// One engine and one shown window for all the benchmarks.
struct Scene {
  Scene() {
    Log::SetEcho(false);
    DataFolders::SetPackaged(ResourcesFolder());
    engine = std::make_unique<Engine>(EngineConfig::ForTests());
    window = std::make_shared<FullScreenSample>();
    window->Show();
    engine->Step();
    // Every row text once, so the text images are cached as in a running game.
    for (int i = 0; i < 40; ++i) {
      window->list->pane().SetPosY(i * 28.0f);
      engine->Render();
    }
  }
  // One frame of input: a drag that moves 7 units a frame and starts over every 40 frames.
  void Input() {
    Vec2 at = window->list->LocalToGlobal({150, 0});
    auto send = [&](PointerEvent::Type t, float y) {
      PointerEvent ev;
      ev.type = t;
      ev.position = Vec2{at.x, at.y + y} * GRoot::inst().contentScale();
      GRoot::inst().OnPointer(ev);
    };
    int phase = frame++ % 42;
    if (phase == 0) send(PointerEvent::Type::Down, 270);
    else if (phase == 41) send(PointerEvent::Type::Up, 270 - 40 * 7);
    else send(PointerEvent::Type::Drag, 270 - phase * 7.0f);
  }
  void KitFrame(SDL_Renderer* renderer) {
    Input();
    Ticker::TickAll(1 / 60.0f);
    RenderContext rc{renderer, nullptr, 1280, 720, 720 / 640.0f};
    GRoot::inst().RenderOverlay(rc);
  }
  std::unique_ptr<Engine> engine;
  std::shared_ptr<FullScreenSample> window;
  int frame = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_KitOwnCostPerFrame(benchmark::State& state) {
  Scene& s = TheScene();
  float start = s.window->list->pane().posY();
  double travelled = 0;
  for (auto _ : state) {
    float before = s.window->list->pane().posY();
    s.KitFrame(nullptr);  // no renderer: vertices are built, nothing is rasterised
    travelled += std::abs(s.window->list->pane().posY() - before);
  }
  (void)start;
  state.counters["scrolledPerFrame"] = travelled / state.iterations();
  state.counters["quads"] = drawStats().quads;
  state.counters["rowsBuilt"] = s.window->list->builtRows();
}
BENCHMARK(BM_KitOwnCostPerFrame)->Unit(benchmark::kMicrosecond);

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The whole frame through the kit against the same quads sent straight to SDL, timed
// alternately in one run so both see the same machine load.
void BM_WholeFrameAgainstRawSdl(benchmark::State& state) {
  Scene& s = TheScene();
  SDL_Renderer* r = s.engine->graphics().renderer();
  double kit = 0, raw = 0;
  std::vector<CapturedQuad> quads;
  for (auto _ : state) {
    quads.clear();
    SetDrawCapture(&quads);
    auto t0 = std::chrono::steady_clock::now();
    s.engine->graphics().Clear(Color::Black());
    s.KitFrame(r);
    SDL_RenderFlush(r);
    auto t1 = std::chrono::steady_clock::now();
    SetDrawCapture(nullptr);
    s.engine->graphics().Clear(Color::Black());
    bool clipped = false;
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    static const SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const CapturedQuad& q : quads) {
      if (q.clipped != clipped || q.clipped) {
        SDL_Rect c{static_cast<int>(q.clip.x), static_cast<int>(q.clip.y), static_cast<int>(q.clip.w), static_cast<int>(q.clip.h)};
        SDL_RenderSetClipRect(r, q.clipped ? &c : nullptr);
        clipped = q.clipped;
      }
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {{q.xy[i * 2], q.xy[i * 2 + 1]}, {q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]}, kUv[i]};
      SDL_RenderGeometry(r, q.texture, v, 4, kIndices, 6);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    auto t2 = std::chrono::steady_clock::now();
    kit += Seconds(t1 - t0);
    raw += Seconds(t2 - t1);
  }
  state.counters["kit_ms"] = kit * 1000 / state.iterations();
  state.counters["raw_ms"] = raw * 1000 / state.iterations();
  state.counters["ratio"] = raw > 0 ? kit / raw : 0;
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_WholeFrameAgainstRawSdl)->Unit(benchmark::kMillisecond);

// Making the window's content from a loaded package (what every later open costs).
void BM_CreateWindowFromPackage(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    auto obj = UIPackage::CreateObject("KitSample", "SampleWindow");
    benchmark::DoNotOptimize(obj.get());
    obj->Dispose();
  }
}
BENCHMARK(BM_CreateWindowFromPackage)->Unit(benchmark::kMicrosecond);

// The first open: reading the package file too.
void BM_LoadPackageAndCreateWindow(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    UIPackage::RemovePackage("KitSample");
    state.ResumeTiming();
    UIPackage::AddPackage("UI/KitSample");
    auto obj = UIPackage::CreateObject("KitSample", "SampleWindow");
    benchmark::DoNotOptimize(obj.get());
    obj->Dispose();
  }
}
BENCHMARK(BM_LoadPackageAndCreateWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
