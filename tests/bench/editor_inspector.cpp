// What the level editor's object editor costs a frame: map 3 built by the level controller with
// the editor switched on, as the editor scene runs it, one whole frame (logic and drawing on the
// offscreen software renderer, 1280 x 720) a step.
//
//   BM_EditorFrame/shown:1   the inspector shown with a circle selected: the hierarchy of the
//                            whole scene, the circle's components, its class lists and record.
//   BM_EditorFrame/shown:0   the same frame with the inspector hidden.
//   BM_EditorLogic/shown:*   the same frames run but not drawn (headless frames are not): what
//                            building the inspector's windows costs, without their pixels.
// The difference of the medians is the inspector's frame cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_kit.h"
#include "game/editor/edit_history.h"
#include "game/editor/edit_mgr.h"
#include "game/editor/editor_inspector.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/debug/scene_inspector.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"

namespace {

struct EditorLevel {
  std::unique_ptr<plat::Engine> engine;
  tangent::EditHistory history;

  explicit EditorLevel(int map) {
    plat::Log::SetEcho(false);
    engine = std::make_unique<plat::Engine>(plat::EngineConfig::ForTests());
    std::string why;
    plat::AddStandardModules(*engine, &why);
    tangent::RegisterScenes();
    engine->LoadScene("GameScen");
    engine->Step();
    if (tangent::EditMgr* edit = tangent::EditMgr::Instance()) {
      edit->openEditor = true;
      edit->_curMapID = map;
    }
    for (int i = 0; i < 150; ++i) engine->Step();  // the intro: the level rises into place
    tangent::InstallEditorInspector(history);
  }
  ~EditorLevel() {
    tangent::UninstallEditorInspector();
    engine.reset();
  }
  void Frame(bool drawn) {
    if (drawn) engine->RequestRender();
    engine->Step();
  }
};

// range(0): the inspector shown; drawn: whether the frame is drawn or only run.
void EditorFrames(benchmark::State& state, bool drawn) {
  EditorLevel level(3);
  tangent::Fight* fight = tangent::Fight::Instance();
  if (!fight || fight->_circleList.empty()) {
    state.SkipWithError("map 3 did not load");
    return;
  }
  plat::SceneInspector& inspector = plat::SceneInspector::Get();
  inspector.Select(&fight->_circleList.front()->gameObject());
  inspector.Show(state.range(0) != 0);
  for (int i = 0; i < 10; ++i) level.Frame(drawn);  // fonts and windows settle
  for (auto _ : state) level.Frame(drawn);
  state.counters["objects"] = static_cast<double>(level.engine->scene().objectCount());
}

void BM_EditorFrame(benchmark::State& state) { EditorFrames(state, true); }
void BM_EditorLogic(benchmark::State& state) { EditorFrames(state, false); }
BENCHMARK(BM_EditorFrame)->ArgName("shown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditorLogic)->ArgName("shown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Every benchmark here is a figure to read, with no limit of its own.
int main(int argc, char** argv) { return bench::RunWithLimits(argc, argv, {}); }
