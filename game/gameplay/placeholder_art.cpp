/*
 * Turns a sprite name into a shape, paints it into an RGBA buffer and wraps the result as a
 * sprite. The colour is the same in every pixel; the outline lives only in the alpha, which is
 * worked out pixel by pixel. An unknown name still gets a picture, while null comes back without
 * an engine or renderer, or when the texture cannot be made.
 */
#include "game/gameplay/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/app/engine.h"
#include "platform/render/texture.h"

namespace tangent {

namespace {

struct Shape {
  int w = 100, h = 100;  // pixels; 100 pixels per world unit at scale 1
  enum Kind { Disc, Ring, Bar, Rail } kind = Disc;
  std::uint8_t r = 255, g = 255, b = 255;
};

Shape ShapeFor(const std::string& name) {
  // The digit test keeps names such as "deathEff" from becoming rings. The cast is needed because
  // isdigit is undefined for negative char values.
  if (name.rfind("d", 0) == 0 && name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[1]))) return {100, 100, Shape::Ring, 255, 255, 255};
  if (name == "ball_yellow") return {100, 100, Shape::Disc, 255, 214, 64};
  if (name == "ball_green") return {100, 100, Shape::Disc, 96, 220, 120};
  // This prefix also matches the yellow and green balls, so it has to come after their exact
  // tests; "ball_red" is caught here.
  if (name.rfind("ball", 0) == 0) return {100, 100, Shape::Disc, 255, 82, 82};
  if (name == "bounceBoard") return {100, 24, Shape::Bar, 255, 170, 60};
  if (name == "pathMiddle" || name == "pathEnd") return {24, 100, Shape::Rail, 140, 200, 255};
  if (name == "endLine") return {12, 100, Shape::Bar, 120, 255, 160};
  if (name == "heart") return {100, 100, Shape::Disc, 255, 90, 140};
  if (name == "ground") return {100, 12, Shape::Bar, 40, 60, 90};
  return {100, 100, Shape::Disc, 255, 255, 255};  // effects: a soft white dot
}

// Coverage of a pixel by the shape, 0..1, with a one-pixel soft edge.
float Coverage(const Shape& s, float px, float py) {
  const float cx = s.w / 2.0f, cy = s.h / 2.0f;
  switch (s.kind) {
    case Shape::Disc: {
      float d = std::hypot(px - cx, py - cy);
      // For a 100-pixel disc this is 49.5 - d: opaque up to a distance of 48.5, clear from 49.5.
      return std::clamp(cx - 1 - d + 0.5f, 0.0f, 1.0f);
    }
    case Shape::Ring: {
      float d = std::hypot(px - cx, py - cy);
      float outer = std::clamp(cx - 1 - d + 0.5f, 0.0f, 1.0f);
      // In a 100-pixel ring the face inside radius 43 gets 0.35, stored as alpha 89.
      float fill = d < cx - 7 ? 0.35f : 1.0f;  // a bright rim round a see-through face
      return outer * fill;
    }
    case Shape::Bar:
    case Shape::Rail: {
      // The distance to the nearest edge is the coverage, so outermost pixels, sampled at 0.5, are
      // half transparent and the next ones in are opaque.
      float ex = std::min(px, s.w - px), ey = std::min(py, s.h - py);
      return std::clamp(std::min(ex, ey), 0.0f, 1.0f);
    }
  }
  return 0;
}

}  // namespace

plat::SpritePtr MakePlaceholderSprite(const std::string& name) {
  plat::Engine* e = plat::Engine::Current();
  if (!e || !e->graphics().renderer()) return nullptr;
  const Shape s = ShapeFor(name);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.w) * s.h * 4);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * s.w + x) * 4];
      p[0] = s.r, p[1] = s.g, p[2] = s.b;
      p[3] = static_cast<std::uint8_t>(std::lround(255 * Coverage(s, x + 0.5f, y + 0.5f)));
    }
  auto texture = plat::Texture::FromRgba(e->graphics().renderer(), s.w, s.h, rgba, "placeholder " + name);
  if (!texture) return nullptr;
  return plat::Sprite::FromTexture(texture, 100);
}

}  // namespace tangent
