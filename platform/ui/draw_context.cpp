/*
 * Turns rectangles in an object's local coordinates into quads on the window; filled and textured
 * ones share one path that transforms the corners, applies the inherited opacity, sends the quad
 * to SDL, then counts and lists it. Listed quads can be replayed later without the context they
 * came from.
 */
#include "platform/ui/draw_context.h"

#include <SDL.h>

#include "platform/ui/ui_kit.h"

namespace plat::ui {

DrawStats& drawStats() { return UIKit::Get().drawStats; }

namespace {

// Builds the vertices; without a renderer (benchmarks of the kit's own cost) nothing is sent.
void Quad(const DrawContext& ctx, const Texture* tex, Rect r, Color color) {
  SDL_Texture* texture = tex ? tex->sdl() : nullptr;
  Color c = color.WithAlpha(color.a * ctx.alpha);
  // An invisible quad leaves before the skip count, the statistics and the list, so the three
  // agree on which quads exist.
  if (c.a <= 0) return;
  SDL_Color col{c.R8(), c.G8(), c.B8(), c.A8()};
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  static const SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = ctx.toWindow.Apply(corners[i]);
    v[i] = {{p.x, p.y}, col, kUv[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // A skipped quad is still counted and listed below, so the list stays complete while the
  // backdrop stands in for its first quads. With a skip of 2, the first two visible quads go
  // unsent and the third is drawn.
  if (ctx.skip && *ctx.skip > 0) {
    --*ctx.skip;
  } else if (ctx.renderer) {
    if (tex) tex->UseBlendFor(col.a);
    SDL_RenderGeometry(ctx.renderer, texture, v, 4, kIndices, 6);
  }
  if (ctx.stats) ++ctx.stats->quads;
  if (ctx.capture) {
    CapturedQuad q{texture, tex ? tex->serial() : 0, tex && tex->opaque(), {}, {col.r, col.g, col.b, col.a}, ctx.clipped, ctx.clip};
    for (int i = 0; i < 4; ++i) q.xy[i * 2] = v[i].position.x, q.xy[i * 2 + 1] = v[i].position.y;
    ctx.capture->push_back(q);
  }
}

}  // namespace

void SetDrawCapture(std::vector<CapturedQuad>* out) { UIKit::Get().drawCapture = out; }

void DrawCaptured(SDL_Renderer* renderer, const CapturedQuad& q) {
  static const SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Color col{q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]};
  SDL_Vertex v[4];
  // The corners are already window pixels and the colour already includes the inherited opacity,
  // so neither is applied again.
  for (int i = 0; i < 4; ++i) v[i] = {{q.xy[i * 2], q.xy[i * 2 + 1]}, col, kUv[i]};
  SDL_RenderGeometry(renderer, q.texture, v, 4, kIndices, 6);
}

void FillQuad(const DrawContext& ctx, Rect local, Color color) { Quad(ctx, nullptr, local, color); }

void DrawTexture(const DrawContext& ctx, const Texture& texture, Rect local, Color tint) {
  Quad(ctx, &texture, local, tint);
}

}  // namespace plat::ui
