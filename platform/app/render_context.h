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
};

}  // namespace plat
