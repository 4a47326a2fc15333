// The desktop's side of the host seam: a display server, the GPU or SDL's software renderer,
// and a loop that runs frames back to back with pacing.
#include "platform/app/host.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/app/engine.h"

namespace plat {
namespace {

// Whether the machine has a graphics device that a hardware OpenGL driver could use: a DRM
// node (Mesa's drivers) or NVIDIA's own device. Without one, the OpenGL SDL would pick is a
// software rasteriser (Mesa's llvmpipe, as under Xvfb): it draws no faster than SDL's own
// software renderer, yet takes some 50 ms to start and more for its first frame.
bool HasGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// The renderer for a window: SDL's best, unless the player named one (SDL_RENDER_DRIVER) or
// there is no graphics device, when SDL's software renderer draws into the window's own
// framebuffer (the X server's shared memory), not through a software OpenGL.
}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& why) {
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!named && !HasGpuDevice()) {
    why = " (no graphics device)";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)) return r;
  }
  why.clear();
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}


bool UsesDisplayServer() { return true; }

int RunMainLoop(Engine& engine, std::function<int(int exitCode)> finish) { return finish(engine.Run()); }

}  // namespace plat
