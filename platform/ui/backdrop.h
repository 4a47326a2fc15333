#pragma once
// The still full-screen layers at the bottom of the interface (a background picture and the
// pictures laid over it) prepared once per window size: composed into one window-sized
// picture, drawn as a single copy without blending where they were stretched and blended
// every frame. Composed again when the layers or the window change.
//
// A frame qualifies when its first quad is an opaque picture drawn untinted over the whole
// window; the untinted, unclipped pictures right after it that each cover at least half the
// window join it. Layers are composed once they have been drawn kDrawsBeforeComposing frames in
// a row: a screen that keeps being drawn (play) then copies one picture a frame, while a few
// frames (a screenshot, a window's entry of about 35 frames, the home screen until it stands
// still) are drawn as they are and hold no window-sized picture (3.7 MB at 1280 x 720, plus as
// much again while it is composed). The composed picture has the very pixels the layers would
// have drawn: the same quads are drawn into it, over an opaque first layer that hides whatever
// was under it.
#include <cstddef>
#include <vector>

#include "platform/ui/draw_context.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat::ui {

class Backdrop {
 public:
  static constexpr int kDrawsBeforeComposing = 60;  // a second of frames at 60 a second

  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Draws the frame's leading layers (composing them first when they changed) and returns
  // how many of `quads` it drew; 0 when the frame does not start with such layers.
  std::size_t Draw(SDL_Renderer* renderer, const std::vector<CapturedQuad>& quads, int width, int height);
  // Drops the composed picture (the renderer goes away, or the memory is wanted).
  void Release();
  // Whether the first quad is an opaque picture drawn untinted and unclipped over the whole
  // window: nothing drawn before it shows.
  static bool OpensWithOpaqueWindow(const std::vector<CapturedQuad>& quads, int width, int height);

 private:
  static std::size_t Layers(const std::vector<CapturedQuad>& quads, int width, int height);

  std::vector<CapturedQuad> layers_;  // what the picture holds
  std::vector<CapturedQuad> seen_;    // the layers of the last frames, not composed yet
  int seenDraws_ = 0;                 // how many frames in a row drew seen_
  SDL_Texture* picture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace plat::ui
