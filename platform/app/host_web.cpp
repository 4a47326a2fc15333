// The browser's side of the host seam: the page's canvas, WebGL, and one frame per callback.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include "platform/app/engine.h"
#include "platform/app/host.h"

namespace plat {

bool UsesDisplayServer() { return false; }

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& why) {
  // SDL's choice in a browser could be its software renderer; WebGL (OpenGL ES 2) draws on the GPU.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  why = " (WebGL)";
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (r) return r;
  why = " (no WebGL)";
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

namespace {

struct Loop {
  Engine* engine;
  std::function<int(int)> finish;
};

void Frame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  loop->engine->Step();
  if (!loop->engine->quitting()) return;
  emscripten_cancel_main_loop();
  const int code = loop->finish(loop->engine->exitCode());
  delete loop;
  emscripten_force_exit(code);
}

}  // namespace

int RunMainLoop(Engine& engine, std::function<int(int exitCode)> finish) {
  int code = 0;
  if (!engine.BeginRun(code)) return finish(code);
  auto* loop = new Loop{&engine, std::move(finish)};
  emscripten_set_main_loop_arg(&Frame, loop, 0, false);
  // A fixed-step run (a script, a replay) has no display to keep pace with: frames go back to
  // back, as on the desktop. A played game draws once per animation frame.
  if (engine.config().fixedDt) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}

}  // namespace plat
