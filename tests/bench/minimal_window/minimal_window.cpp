// The floor the game is measured against: the least a program can do to put frames in a window
// with SDL. It opens the window and a renderer the way the engine does (the same renderer
// choice; headless, SDL's dummy driver and a software renderer drawing into a surface), presents
// one cleared frame and quits. The start-up benchmark starts it beside the game, so that the
// game's figures read as ratios to this floor, whatever the display server and machine cost.
// With TANGENT_TIMING set it prints the game's timestamps.
//
//   minimal_window [--headless] [--idle]
// --idle goes on clearing and presenting at 60 frames a second until it is asked to quit
// (SIGTERM), sleeping between frames as the engine does: the floor of an idle home screen.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

void Stamp(const char* what) {
  if (!std::getenv("TANGENT_TIMING")) return;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "timing: %s %lld\n", what, static_cast<long long>(ns));
}

// The engine's test (platform/app/graphics.cpp): without a DRM node or NVIDIA's device, OpenGL
// would be a software rasteriser, so SDL's software renderer draws into the window instead.
bool HasGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false, idle = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") headless = true;
    else if (a == "--idle") idle = true;
    else {
      std::fprintf(stderr, "usage: minimal_window [--headless] [--idle]\n");
      return 2;
    }
  }
  if (headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  if (window && headless) {
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
  } else if (window && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGpuDevice()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Event event;
  bool quit = false;
  for (int frame = 0; !quit; ++frame) {
    const Uint64 due = SDL_GetTicks64() + 16;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
    SDL_RenderClear(renderer);
    if (!headless) SDL_RenderPresent(renderer);
    if (frame == 0) Stamp("first-frame");
    if (!idle) break;
    if (const Uint64 now = SDL_GetTicks64(); now < due) SDL_Delay(static_cast<Uint32>(due - now));
  }
  Stamp("loop-ended");
  SDL_DestroyRenderer(renderer);
  if (offscreen) SDL_FreeSurface(offscreen);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
