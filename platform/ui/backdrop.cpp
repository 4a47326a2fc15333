/*
 * Recognises the pictures that fill the window at the start of a frame's quad list and, once the
 * same ones have come in enough Draw calls in a row, renders them into one texture that later
 * calls copy. Draw returns how many leading quads that copy replaces; on 0 the caller still has
 * every quad to draw. Candidates wait in seen_ with their count, while layers_, renderer_ and the
 * size describe what picture_ holds and decide whether it can be reused.
 */
#include "platform/ui/backdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace plat::ui {
namespace {

bool Untinted(const CapturedQuad& q) { return q.rgba[0] == 255 && q.rgba[1] == 255 && q.rgba[2] == 255 && q.rgba[3] == 255; }

// The window-aligned rectangle a quad fills, when it is one (corners in drawing order).
bool AxisAligned(const CapturedQuad& q, Rect& out) {
  // Corners run clockwise from the top left as x, y pairs, so p[1] and p[3] are the heights of the
  // top edge's ends. The comparison is exact: the slightest rotation disqualifies a quad.
  const float* p = q.xy;
  if (p[1] != p[3] || p[5] != p[7] || p[0] != p[6] || p[2] != p[4]) return false;
  out = {std::min(p[0], p[2]), std::min(p[1], p[5]), std::abs(p[2] - p[0]), std::abs(p[5] - p[1])};
  return true;
}

}  // namespace

Backdrop::~Backdrop() { Release(); }

void Backdrop::Release() {
  // Must run while the renderer still exists, because SDL frees a renderer's textures along with
  // it.
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  layers_.clear();
  seen_.clear();
  seenDraws_ = 0;
}

bool Backdrop::OpensWithOpaqueWindow(const std::vector<CapturedQuad>& quads, int width, int height) {
  Rect r;
  if (quads.empty() || !quads[0].texture || !quads[0].opaqueTexture || quads[0].clipped || !Untinted(quads[0]) || !AxisAligned(quads[0], r))
    return false;
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height;
}

std::size_t Backdrop::Layers(const std::vector<CapturedQuad>& quads, int width, int height) {
  if (!OpensWithOpaqueWindow(quads, width, height)) return 0;
  Rect r;
  std::size_t n = 1;
  // Stops at the first quad that fails, so the count is an unbroken prefix and drawing order
  // holds. At 1280 x 720 a 1280 x 360 picture just joins: 460800 * 2 equals 921600.
  while (n < quads.size() && quads[n].texture && !quads[n].clipped && Untinted(quads[n]) && AxisAligned(quads[n], r) &&
         r.w * r.h * 2 >= static_cast<float>(width) * height)
    ++n;
  return n;
}

std::size_t Backdrop::Draw(SDL_Renderer* renderer, const std::vector<CapturedQuad>& quads, int width, int height) {
  const std::size_t n = renderer ? Layers(quads, width, height) : 0;
  if (n == 0) {
    seen_.clear();  // the frames in a row start again
    seenDraws_ = 0;
    return 0;
  }
  const bool same = picture_ && renderer == renderer_ && width == width_ && height == height_ && layers_.size() == n &&
                    std::equal(layers_.begin(), layers_.end(), quads.begin());
  if (!same) {
    // A picture of other layers (or for another window size) is of no more use: its memory goes now.
    if (picture_) {
      SDL_DestroyTexture(picture_);
      picture_ = nullptr;
      layers_.clear();
    }
    const bool seenBefore = seen_.size() == n && std::equal(seen_.begin(), seen_.end(), quads.begin());
    if (!seenBefore) {
      seen_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(n));
      seenDraws_ = 0;
    }
    // The first 59 matching draws return 0 and the 60th composes. The list is cleared before the
    // texture is created, so after a failure another 60 draws pass before the next try.
    if (++seenDraws_ < kDrawsBeforeComposing) return 0;
    seen_.clear();
    seenDraws_ = 0;
    picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture_) return 0;  // no render targets here: the layers are drawn as they are
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, picture_) != 0) {
      Release();
      return 0;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < n; ++i) DrawCaptured(renderer, quads[i]);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    layers_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(n));
  }
  SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
  return n;
}

}  // namespace plat::ui
