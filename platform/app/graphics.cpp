/*
 * Owns the SDL window and renderer, and reads finished frames back as images. Open picks one of
 * two targets: a window's renderer, or a software renderer on an offscreen surface behind a hidden
 * window. The drawing calls then work on either, and only resizing, full screen and presenting
 * depend on which it is.
 */
#include "platform/app/graphics.h"

#include <SDL.h>

#include "platform/app/host.h"
#include "platform/core/log.h"
#include "platform/util/image_file.h"

namespace plat {

// The renderer goes first because it draws into the surface or the window. This also cleans up
// after an Open that failed halfway.
Graphics::~Graphics() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Graphics::Open(const GraphicsConfig& config) {
  headless_ = config.headless;
  std::string why;  // why the renderer is the one it is, where that is not SDL's own choice
  width_ = config.width;
  height_ = config.height;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
  if (!window_) {
    error_ = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (headless_) {
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
  } else {
    renderer_ = CreateWindowRenderer(window_, why);
    // With high DPI the output can have more pixels than the window size asked for, so the real
    // size replaces the configured one.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  }
  if (!renderer_) {
    error_ = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("Graphics: ") + (info.name ? info.name : "?") + " renderer, " + std::to_string(width_) + "x" + std::to_string(height_) +
            (headless_ ? " offscreen" : "") + why);
  return true;
}

void Graphics::Resize(int width, int height) {
  // Headless frames keep the size they were opened with: the offscreen surface is the target.
  if (headless_ || width <= 0 || height <= 0) return;
  // The arguments only rule out an empty window; the size kept is the renderer's, in pixels.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

void Graphics::SetFullScreen(bool on) {
  if (!window_ || headless_ || on == fullScreen_) return;
  // The flag changes only on success, so after a failed switch the next toggle tries the same
  // change again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

void Graphics::ToggleFullScreen() { SetFullScreen(!fullScreen_); }

void Graphics::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), 255);
  SDL_RenderClear(renderer_);
}

void Graphics::Present() {
  if (!headless_) SDL_RenderPresent(renderer_);
}

// The caller owns the returned surface and must free it; null means failure. In a window, read
// before Present, after which SDL leaves the back buffer's contents undefined.
SDL_Surface* Graphics::ReadPixels() const {
  if (!renderer_) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Graphics::SavePng(const std::string& path) const {
  SDL_Surface* s = ReadPixels();
  if (!s) {
    Log::Error("Graphics: cannot read the frame for " + path + ": " + SDL_GetError());
    return false;
  }
  std::string why;
  bool ok = ImageFile::SavePng(s, path, why);
  if (!ok) Log::Error("Graphics: cannot write " + path + ": " + why);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat
