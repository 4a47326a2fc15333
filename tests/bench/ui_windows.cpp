// What the window framework costs on top of the UI kit: opening and closing each of the game's
// windows with its package already loaded, against the kit's own window showing the same
// component; and a frame with the home window shown, against the kit's window with the same
// content. Framework and kit are timed alternately in one run, so both see the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_kit.h"
#include "game/ui/framework/my_ubb_parser.h"
#include "game/ui/framework/ui_stacker.h"
#include "game/ui/framework/ui_tool.h"
#include "game/ui/framework/win_tool.h"
#include "game/ui/framework/window_extend.h"
#include "game/ui/framework/window_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/data_folders.h"
#include "platform/ui/groot.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/window.h"

namespace {

using namespace tangent;
using Clock = std::chrono::steady_clock;

// TANGENT_SOURCE_DIR wins when set. Otherwise three parent_path calls peel the file name, bench
// and tests off __FILE__, so <root>/tests/bench/ui_windows.cpp gives <root>/resources. If the
// compiler was given a relative path, the result depends on the working directory.
std::filesystem::path ResourcesFolder() {
  if (const char* src = std::getenv("TANGENT_SOURCE_DIR")) return std::filesystem::path(src) / "resources";
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

// The kit's own window with a package component as its content, full screen.
class KitWindow : public plat::ui::Window {
 public:
  // Only the names are stored here; the component itself is made in OnInit, so that cost falls
  // outside the constructor.
  KitWindow(std::string package, std::string component) : package_(std::move(package)), component_(std::move(component)) {}

 protected:
  void OnInit() override {
    // The cast gives a null pane when the created object is not a GComponent.
    SetContentPane(std::dynamic_pointer_cast<plat::ui::GComponent>(plat::ui::UIPackage::CreateObject(package_, component_)));
    MakeFullScreenOnRoot();
  }

 private:
  std::string package_, component_;
};

struct Bench {
  // Order matters: the resources folder is set before the engine is made and before any package is
  // loaded by name.
  Bench() {
    plat::Log::SetEcho(false);
    plat::DataFolders::SetPackaged(ResourcesFolder());
    engine = std::make_unique<plat::Engine>(plat::EngineConfig::ForTests());
    std::string why;
    plat::AddStandardModules(*engine, &why);
    MyUBBParser::Install();
    // UIStacker listens to every open and close, so its work is part of the framework's timed
    // cost. Building a second Bench would add these handlers again.
    WindowExtend::calleeWindowOpen().Add(&UIStacker::OnWindowOpen);
    WindowExtend::calleeWindowClose().Add(&UIStacker::OnWindowClose);
    WinTool::RegisterWindows();
    for (const char* p : {"Preload", "Home", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"})
      UITool::LoadUIPackage(p, false);
    engine->Step();
  }
  std::unique_ptr<plat::Engine> engine;
};

// Built on the first call and then shared, so setup stays out of the timed loops. Windows left
// open by one benchmark would still be there for the next.
Bench& TheBench() {
  static Bench bench;
  return bench;
}

// Keeps the fraction: 1,500,000 ns gives 1.5.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Pairs the id the framework opens with the package and component the kit's window shows. Both
// must lead to the same content, or the ratios compare different things.
struct Case {
  WindowId id;
  const char* package;
  const char* component;
};
const Case kCases[] = {
    {WindowId::PRELOAD, "Preload", "PreloadFrame"},   {WindowId::MainHome, "Home", "MainHomeFrame"},
    {WindowId::WIN, "Win", "WinFrame"},               {WindowId::LOST, "Lost", "LostFrame"},
    {WindowId::RESTART, "Restart", "RestartFrame"},   {WindowId::SETTING, "Setting", "SettingFrame"},
    {WindowId::EVALUATE, "Evaluate", "EvaluateFrame"}, {WindowId::CONTACT_US, "ContactUs", "ContactUsFrame"},
    {WindowId::INFO_TIP, "InfoTip", "InfoTipFrame"},
};

// Five clock readings bound four back-to-back spans, each reading ending one span and starting the
// next. The library's own time covers all four together, so the separate costs are read from the
// counters.
void BM_OpenAndClose(benchmark::State& state) {
  TheBench();
  const Case& c = kCases[state.range(0)];
  state.SetLabel(WindowIdName(c.id));
  double open = 0, close = 0, kitOpen = 0, kitClose = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    WindowManager::Open(c.id);
    auto t1 = Clock::now();
    WindowManager::Close(c.id);
    auto t2 = Clock::now();
    auto kit = std::make_shared<KitWindow>(c.package, c.component);
    kit->Show();
    auto t3 = Clock::now();
    kit->HideImmediately(true);
    // Dropping this reference before t4 counts any destruction it triggers as part of the kit's
    // close.
    kit.reset();
    auto t4 = Clock::now();
    open += Ms(t1 - t0), close += Ms(t2 - t1), kitOpen += Ms(t3 - t2), kitClose += Ms(t4 - t3);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n;
  state.counters["close_ms"] = close / n;
  state.counters["kit_open_ms"] = kitOpen / n;
  state.counters["kit_close_ms"] = kitClose / n;
  // Totals suffice, as the iteration count cancels out: 30 ms against 20 ms gives 1.5. A zero kit
  // total reports 0 instead of dividing.
  state.counters["open_ratio"] = kitOpen > 0 ? open / kitOpen : 0;
  state.counters["close_ratio"] = kitClose > 0 ? close / kitClose : 0;
}
// The range includes both ends and indexes kCases, so a tenth row needs 9 as the upper bound.
BENCHMARK(BM_OpenAndClose)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// Both windows stay open for the whole run and take turns being visible, so each Step and Render
// pair draws just one of them and no opening is timed.
void BM_FrameWithHomeShown(benchmark::State& state) {
  Bench& b = TheBench();
  WindowManager::Open(WindowId::MainHome);
  auto home = WindowManager::GetWindow(WindowId::MainHome);
  auto kit = std::make_shared<KitWindow>("Home", "MainHomeFrame");
  kit->Show();
  double framework = 0, own = 0;
  for (auto _ : state) {
    kit->SetVisible(false);
    home->SetVisible(true);
    auto t0 = Clock::now();
    b.engine->Step();
    b.engine->Render();
    auto t1 = Clock::now();
    home->SetVisible(false);
    kit->SetVisible(true);
    b.engine->Step();
    b.engine->Render();
    auto t2 = Clock::now();
    framework += Ms(t1 - t0), own += Ms(t2 - t1);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = framework / n;
  state.counters["kit_frame_ms"] = own / n;
  state.counters["ratio"] = own > 0 ? framework / own : 0;
  // The kit's window was not opened through WindowManager, so it is hidden separately. Both must
  // go, because the shared engine outlives this function and would carry them into later runs.
  kit->HideImmediately(true);
  WindowManager::CloseAllWindow();
}
BENCHMARK(BM_FrameWithHomeShown)->Unit(benchmark::kMillisecond);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
