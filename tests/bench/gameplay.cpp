// Gameplay figures, all in one run, each on map 18 as the level checker proves it passable:
//   BM_Map18Logic     map 18 played headless on the virtual clock with the whole game logic
//                     (no drawing) from its start to the end line, tapping at the frames of the
//                     checker's winning route; the level must be passed. "sim_per_wall" is
//                     simulated seconds per wall second of play: from the frame after the level
//                     was built (engine set-up and the scene's build are not play) to the pass.
//                     Limit: 10,000 or more.
//   BM_Map18Render    frames of map 18 halfway along that route under the software renderer
//                     against raw SDL copying the same sprites to the same places, in
//                     alternating blocks; "ratio" is engine time / raw time.
//   BM_LevelChecker   the level checker over maps 1 to 18, every one of which must be passable,
//                     "jobs" maps at a time in child processes as the checker runs them;
//                     "seconds" of wall time for all of them. Limit: 5 or less.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench_kit.h"
#include "game/gameplay/fight.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"
#include "tools/level_checker/check_in_children.h"
#include "tools/level_checker/level_checker.h"

namespace {

// The checker's winning route on map 18: the frames to tap at and the frame of the pass.
const tangent::checker::Result& Route18() {
  static const tangent::checker::Result route = [] {
    plat::Log::SetEcho(false);
    tangent::checker::Options o;
    o.level = 18;
    return tangent::checker::Check(o);
  }();
  return route;
}

// Frames that load the scene and build the level before play starts.
constexpr int kBuildFrames = 2;

// Map 18 from its start, as the checker's confirming play starts it.
std::unique_ptr<plat::Engine> Map18() {
  plat::Log::SetEcho(false);
  auto c = plat::EngineConfig::ForTests();
  c.startLevel = 18;
  c.scene.clear();
  auto e = std::make_unique<plat::Engine>(c);
  std::string why;
  plat::AddStandardModules(*e, &why);
  tangent::RegisterScenes();
  e->LoadScene("GameScen");
  return e;
}

void Tap(plat::Engine& e) {
  e.input().PointerDown({640, 360});
  e.input().PointerUp({640, 360});
}

// Steps the engine to `untilFrame`, tapping where the route taps.
void PlayRoute(plat::Engine& e, const tangent::checker::Result& route, int untilFrame) {
  std::size_t next = 0;
  while (next < route.tapFrames.size() && route.tapFrames[next] < e.time().frameCount) ++next;
  while (e.time().frameCount < untilFrame) {
    if (next < route.tapFrames.size() && route.tapFrames[next] == e.time().frameCount) {
      Tap(e);
      ++next;
    }
    e.Step();
  }
}

void BM_Map18Logic(benchmark::State& state) {
  const auto& route = Route18();
  if (!route.passable) {
    state.SkipWithError(("the checker found no route through map 18: " + route.why).c_str());
    return;
  }
  double wall = 0, simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = Map18();
    PlayRoute(*e, route, kBuildFrames);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    PlayRoute(*e, route, route.passFrame + 1);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += (e->time().frameCount - kBuildFrames) / 60.0;
    tangent::Fight* fight = tangent::Fight::Instance();
    if (!fight || fight->passCount == 0) {
      state.SkipWithError("map 18 was not passed along the checker's route");
      return;
    }
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
  state.counters["frames"] = route.passFrame + 1;
}
BENCHMARK(BM_Map18Logic)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The sprites the engine would draw, as raw copies: texture, destination and angle.
struct RawCopy {
  SDL_Texture* tex;
  SDL_FRect dst;
  double angle;
};

std::vector<RawCopy> CollectCopies(plat::Engine& e) {
  std::vector<RawCopy> out;
  plat::Camera* cam = plat::Camera::main();
  if (!cam) return out;
  const float ppu = 1.0f / cam->UnitsPerPixel();
  for (plat::Component* c : e.scene().components()) {
    auto* r = dynamic_cast<plat::SpriteRenderer*>(c);
    if (!r || !r->isActiveAndEnabled() || !r->sprite || !r->sprite->texture) continue;
    const plat::Vec3 p = r->transform().position();
    const plat::Vec2 s = r->boundsSize();
    const plat::Vec2 at = cam->WorldToScreenPoint({p.x, p.y});
    out.push_back({r->sprite->texture->sdl(), {at.x - s.x * ppu / 2, at.y - s.y * ppu / 2, s.x * ppu, s.y * ppu}, -r->transform().rotation()});
  }
  return out;
}

void BM_Map18Render(benchmark::State& state) {
  const auto& route = Route18();
  if (!route.passable) {
    state.SkipWithError(("the checker found no route through map 18: " + route.why).c_str());
    return;
  }
  auto e = Map18();
  PlayRoute(*e, route, route.passFrame / 2);
  if (CollectCopies(*e).size() < 10) {
    state.SkipWithError("halfway along map 18 the scene has next to no sprites: the map did not load");
    return;
  }
  SDL_Renderer* sdl = e->graphics().renderer();
  double engineTime = 0, rawTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) e->Render();
    auto t1 = std::chrono::steady_clock::now();
    const auto copies = CollectCopies(*e);
    auto t2 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
      SDL_SetRenderDrawColor(sdl, 27, 42, 65, 255);
      SDL_RenderClear(sdl);
      for (const RawCopy& c : copies) SDL_RenderCopyExF(sdl, c.tex, nullptr, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
      SDL_RenderPresent(sdl);
    }
    auto t3 = std::chrono::steady_clock::now();
    engineTime += std::chrono::duration<double>(t1 - t0).count();
    rawTime += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["ratio"] = rawTime > 0 ? engineTime / rawTime : 0;
  state.counters["engine_ms"] = engineTime * 1000 / (10.0 * static_cast<double>(state.iterations()));
  state.counters["raw_ms"] = rawTime * 1000 / (10.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Map18Render)->MinTime(1.0);

void BM_LevelChecker(benchmark::State& state) {
  plat::Log::SetEcho(false);
  double seconds = 0;
  int passable = 0;
  // As the checker runs them: side by side, as many at a time as it uses by default.
  const int jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  std::vector<int> maps;
  for (int n = 1; n <= 18; ++n) maps.push_back(n);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    passable = 0;
    for (const auto& v : tangent::checker::CheckInChildren(maps, jobs)) passable += v.passable ? 1 : 0;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["passable"] = passable;
  state.counters["jobs"] = jobs;
  if (passable != 18) state.SkipWithError("the checker found a packaged map not passable (or did not find the maps)");
}
BENCHMARK(BM_LevelChecker)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithLimits(argc, argv,
                              {{"BM_Map18Logic", "sim_per_wall", "map 18 along the winning route, simulated s per wall s", bench::Bound::AtLeast, 10000},
                               {"BM_LevelChecker", "seconds", "the level checker over the 18 maps", bench::Bound::AtMost, 5, " s"}});
}
