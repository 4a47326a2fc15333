/*
 * Draws a sprite as two textured triangles: its corners are laid out around the pivot in local
 * units, moved into the world by the transform and onto the screen by the camera.
 */
#include "platform/render/sprite_renderer.h"

#include <SDL.h>

#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace plat {

Vec2 SpriteRenderer::boundsSize() const {
  if (!sprite) return {};
  Vec3 s = transform().lossyScale();
  Vec2 w = sprite->worldSize();
  // Absolute values, as a mirrored object has a negative scale; rotation is not counted.
  return {std::fabs(w.x * s.x), std::fabs(w.y * s.y)};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite || !sprite->texture || !ctx.camera || color.a <= 0) return;
  const Sprite& sp = *sprite;
  const float tw = static_cast<float>(sp.texture->width()), th = static_cast<float>(sp.texture->height());
  Vec2 size = sp.worldSize();
  // With pivot (0.5, 0), a 1 x 2 unit sprite spans x -0.5 to 0.5 and y 0 to 2.
  Vec2 lo{-sp.pivot.x * size.x, -sp.pivot.y * size.y};
  Vec2 corners[4] = {{lo.x, lo.y + size.y}, {lo.x + size.x, lo.y + size.y}, {lo.x + size.x, lo.y}, {lo.x, lo.y}};
  float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.w) / tw;
  float v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.h) / th;  // texture rows run top to bottom
  // Swapping texture edges mirrors the picture while the corners, and so the pivot, stay put.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Color col{color.R8(), color.G8(), color.B8(), color.A8()};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = ctx.camera->WorldToScreenPoint(transform().TransformPoint(corners[i]));
    v[i] = {{p.x, p.y}, col, uv[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  sp.texture->UseBlendFor(col.a);
  SDL_RenderGeometry(ctx.renderer, sp.texture->sdl(), v, 4, kIndices, 6);
}

}  // namespace plat
