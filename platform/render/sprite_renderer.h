#pragma once
// Draws a sprite at its object's transform (position, rotation, scale), tinted by color.
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace plat {

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Draw(RenderContext& ctx) override;
  // World-space size of the drawn sprite with the object's scale.
  Vec2 boundsSize() const;
};

}  // namespace plat
