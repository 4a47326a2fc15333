// Gameplay figures, all in one run:
//   BM_Map18Logic     map 18 played headless on the virtual clock with the whole game logic
//                     (no drawing), a tap every 40 frames; "sim_per_wall" is simulated
//                     seconds per wall second (goal: 5,000 or more).
//   BM_Map18Render    frames of map 18 under the software renderer against raw SDL copying
//                     the same sprites to the same places, in alternating blocks; "ratio" is
//                     engine time / raw time (goal: 1.3 or less).
//   BM_LevelChecker   the level checker over maps 1 to 18; "seconds" for all of them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/gameplay/fight.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"
#include "tools/level_checker/level_checker.h"

namespace {

std::unique_ptr<plat::Engine> Map18() {
  plat::Log::SetEcho(false);
  auto c = plat::EngineConfig::ForTests();
  c.startLevel = 18;
  auto e = std::make_unique<plat::Engine>(c);
  std::string why;
  plat::AddStandardModules(*e, &why);
  tangent::RegisterScenes();
  e->LoadScene("GameScen");
  for (int i = 0; i < 240; ++i) e->Step();  // the intro and the first landing
  return e;
}

void Tap(plat::Engine& e) {
  e.input().PointerDown({640, 360});
  e.input().PointerUp({640, 360});
}

void BM_Map18Logic(benchmark::State& state) {
  auto e = Map18();
  long frames = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (frames % 40 == 0) Tap(*e);
    e->Step();
    ++frames;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  state.counters["sim_per_wall"] = wall > 0 ? (frames / 60.0) / wall : 0;
}
BENCHMARK(BM_Map18Logic)->MinTime(1.0);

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
  auto e = Map18();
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
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    passable = 0;
    for (int n = 1; n <= 18; ++n) {
      tangent::checker::Options o;
      o.level = n;
      passable += tangent::checker::Check(o).passable ? 1 : 0;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["passable"] = passable;
}
BENCHMARK(BM_LevelChecker)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
