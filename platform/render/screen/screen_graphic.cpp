/*
 * Paints the screen layer's images and labels into a window-pixel rectangle handed to them, and
 * describes what they would paint as a string of raw bytes. The layer compares those bytes between
 * frames, so a new field that changes the picture must go into both DrawScreen and AppendDrawKey.
 * A textured drawing sets colour, opacity and blend mode right before the copy, since SDL keeps
 * those settings on the texture from one use to the next.
 */
#include "platform/render/screen/screen_graphic.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/render/text_service.h"
#include "platform/scene/transform.h"

namespace plat {

void ScreenGraphic::AppendDrawKey(std::string& key) const {
  Append(key, this);
  Append(key, color);
}

void ScreenImage::AppendDrawKey(std::string& key) const {
  ScreenGraphic::AppendDrawKey(key);
  Append(key, texture ? texture->serial() : 0);
  Append(key, preserveAspect);
}

void ScreenText::AppendDrawKey(std::string& key) const {
  ScreenGraphic::AppendDrawKey(key);
  key += text;
  // Ends the text, so that text "ab" with font "c" and text "a" with font "bc" give different
  // keys.
  key += '\0';
  key += style.font;
  Append(key, style.size);
  Append(key, std::array<bool, 4>{style.bold, style.italic, style.underline, wrap});
  Append(key, align);
  Append(key, verticalAlign);
  // A stretched rectangle ignores its object's scale while the label is still drawn at it, so the
  // rectangle alone would not show the change.
  Append(key, transform().lossyScale());
}

void ScreenImage::DrawScreen(RenderContext& ctx, const Rect& rect, float alpha) {
  Color c = color.WithAlpha(color.a * alpha);
  if (c.a <= 0) return;
  SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
  if (!texture) {
    SDL_SetRenderDrawColor(ctx.renderer, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderFillRectF(ctx.renderer, &dst);
    return;
  }
  if (preserveAspect && texture->height() > 0) {
    float aspect = static_cast<float>(texture->width()) / texture->height();
    // Fits inside the rectangle: a square texture in 200 x 100 gets w = min(200, 100) = 100 and h
    // = 100, and starts 50 in from the left.
    float w = std::min(rect.w, rect.h * aspect), h = w / aspect;
    dst = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
  }
  SDL_SetTextureColorMod(texture->sdl(), c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(texture->sdl(), c.A8());
  texture->UseBlendFor(c.A8());
  SDL_RenderCopyF(ctx.renderer, texture->sdl(), nullptr, &dst);
}

void ScreenText::DrawScreen(RenderContext& ctx, const Rect& rect, float alpha) {
  Color c = color.WithAlpha(color.a * alpha);
  if (text.empty() || c.a <= 0) return;
  TextStyle scaled = style;
  scaled.size = std::max(1, static_cast<int>(std::lround(style.size * ctx.uiScale)));
  TextRenderer& tr = TextService::Get();
  const TextImage& img = wrap ? tr.Block(scaled, text, static_cast<int>(rect.w), align) : tr.Block(scaled, text, 0, align);
  if (!img.texture) return;
  // A scaled label (a pop of the life counter) is the same picture drawn larger.
  const Vec3 lossy = transform().lossyScale();
  const float w = img.width * std::abs(lossy.x), hgt = img.height * std::abs(lossy.y);
  if (w <= 0 || hgt <= 0) return;
  float x = rect.x;
  // A label wider than its rectangle spills evenly: 140 in 100 starts 20 further left.
  if (align == TextAlign::Center) x += (rect.w - w) / 2;
  else if (align == TextAlign::Right) x += rect.w - w;
  float y = rect.y;
  if (verticalAlign == VerticalAlign::Middle) y += (rect.h - hgt) / 2;
  else if (verticalAlign == VerticalAlign::Bottom) y += rect.h - hgt;
  SDL_FRect dst{std::round(x), std::round(y), w, hgt};
  SDL_SetTextureColorMod(img.texture->sdl(), c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(img.texture->sdl(), c.A8());
  img.texture->UseBlendFor(c.A8());
  SDL_RenderCopyF(ctx.renderer, img.texture->sdl(), nullptr, &dst);
}

}  // namespace plat
