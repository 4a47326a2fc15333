#pragma once
// A sprite is a rectangle of a texture with a pivot and a pixels-per-unit density: a 100 px
// wide sprite at 100 pixels per unit is one world unit wide.
#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace plat {

struct Sprite {
  TexturePtr texture;
  Rect rect;                    // pixels within the texture
  Vec2 pivot{0.5f, 0.5f};       // 0..1 of the rectangle, (0,0) bottom left
  float pixelsPerUnit = 100;

  // The whole texture, centred.
  static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = 100);
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace plat
