#pragma once
// The window and its renderer. With a display: a resizable 1280 x 720 window and SDL's best
// renderer, or SDL's software renderer on the window's framebuffer where the machine has no
// graphics device (OpenGL would be a slower software rasteriser there). Headless: SDL's dummy video driver and a software renderer drawing into an
// offscreen surface of the window's size, so frames can still be read back and saved.
#include <memory>
#include <string>

#include "platform/app/ui_scale.h"
#include "platform/core/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace plat {

struct GraphicsConfig {
  bool headless = false;
  int width = 1280;   // pixels
  int height = 720;   // pixels
  std::string title = "Tangent";
};

class Graphics {
 public:
  Graphics() = default;
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // False, with the reason in error(), when no window or renderer could be made.
  bool Open(const GraphicsConfig& config);
  const std::string& error() const { return error_; }
  bool headless() const { return headless_; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Interface scale (ui_scale.h).
  float uiScale() const { return UiScale(static_cast<float>(width_), static_cast<float>(height_)); }

  // The window was resized; headless runs keep their size.
  void Resize(int width, int height);
  void ToggleFullScreen();
  bool fullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);

  void Clear(Color color);
  void Present();
  // The last drawn frame as a 32-bit RGBA surface (caller frees), or null.
  SDL_Surface* ReadPixels() const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  bool headless_ = false;
  bool fullScreen_ = false;
  int width_ = 0, height_ = 0;
  std::string error_;
};

}  // namespace plat
