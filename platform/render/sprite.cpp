/*
 * Wraps a whole texture as a sprite, reading its size before the move empties the pointer.
 */
#include "platform/render/sprite.h"

namespace plat {

SpritePtr Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace plat
