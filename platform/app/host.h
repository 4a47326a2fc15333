#pragma once
// What differs between the desktop and the browser for the application layer, behind one
// seam: host.cpp is the desktop's, host_web.cpp the browser's (the build takes one of them).
#include <functional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace plat {

class Engine;

// Whether windows need a display server (DISPLAY or WAYLAND_DISPLAY); the page's canvas does not.
bool UsesDisplayServer();

// The renderer for a window: on the desktop SDL's best, or its software renderer where there is
// no graphics device (or what SDL_RENDER_DRIVER names); in the browser WebGL. `why` says why
// the choice is not SDL's own, or is left empty.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& why);

// Runs the engine's frames until it quits, then returns finish(exit code). On the desktop that
// is Engine::Run's loop. In the browser the page must get control back between frames: this
// returns 0 at once, Step() runs once per animation frame (back to back under --fixed-dt), and
// when the game quits finish runs and the program ends with the code it returns. So the engine
// and whatever finish uses must not live on the caller's stack.
int RunMainLoop(Engine& engine, std::function<int(int exitCode)> finish);

}  // namespace plat
