#pragma once
// What a renderer needs to draw one frame.
#include "platform/core/math.h"

struct SDL_Renderer;

namespace plat {

class Camera;

struct RenderContext {
  SDL_Renderer* renderer = nullptr;
  const Camera* camera = nullptr;  // may be null: then world renderers draw nothing
  int width = 0, height = 0;       // pixels
  float uiScale = 1;               // height / 640
  // A module drawn later covers the whole window (Module::CoversWindow): draw nothing, but keep
  // track as if drawn, so the next frame's NeedsRedraw compares with this one.
  bool hidden = false;
};

}  // namespace plat
