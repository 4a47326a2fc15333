/*
 * Paints a white dot with fading alpha into a surface, uploads it, and shares the texture through
 * a module of the current engine. An empty cache is filled on request, so a failed attempt is
 * repeated at the next call.
 */
#include "platform/effects/soft_dot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/core/module.h"

namespace plat {
namespace {

// Holds the dot for the engine's lifetime: modules go before the renderer does.
class SoftDotCache : public Module {
 public:
  TexturePtr texture;
};

TexturePtr MakeSoftDot(SDL_Renderer* renderer) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSoftDotSize, kSoftDotSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float centre = kSoftDotSize / 2.0f;
  for (int y = 0; y < kSoftDotSize; ++y) {
    // Rows are stepped by pitch, which may be wider than the pixels themselves.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < kSoftDotSize; ++x) {
      float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;  // 0 centre, 1 rim
      float t = std::clamp(1 - d, 0.0f, 1.0f);
      // Halfway out, t = 0.5 gives alpha 0.5, stored as 128; the corners lie beyond the rim, where
      // the clamp makes them fully transparent.
      float alpha = t * t * (3 - 2 * t);  // smoothstep: soft rim, full centre
      Uint8* p = row + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<Uint8>(std::lround(alpha * 255));
    }
  }
  TexturePtr t = Texture::FromSurface(renderer, s, "the soft particle dot");
  SDL_FreeSurface(s);
  return t;
}

}  // namespace

TexturePtr SoftDotTexture() {
  Engine* engine = Engine::Current();
  if (!engine || !engine->graphics().renderer()) return nullptr;
  auto& cache = engine->module<SoftDotCache>();
  if (!cache.texture) cache.texture = MakeSoftDot(engine->graphics().renderer());
  return cache.texture;
}

}  // namespace plat
