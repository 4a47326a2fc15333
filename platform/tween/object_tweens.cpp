/*
 * Builds tweens for transforms and sprites by giving BindTween a handle to watch, the address used
 * as the kill key, the end value, and a getter and setter. Nothing is read or written here; the
 * node calls the pair later, once it runs.
 */
#include "platform/tween/object_tweens.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"

namespace plat {

// Transforms live as long as their object, so the object's handle watches them.

Tween MoveTo(Transform& transform, Vec3 worldPosition, float seconds) {
  // The lambdas fetch the transform from the live object at each read and write; the address
  // passed beside the handle serves only as the key.
  return detail::BindTween<Vec3>(
      transform.gameObject().handle(), &transform, worldPosition, seconds,
      [](GameObject& go) { return go.transform().position(); },
      [](GameObject& go, const Vec3& p) { go.transform().SetPosition(p); });
}

// Getter and setter must use the same space, because the start value read by one is blended with
// the end value and written by the other.
Tween LocalMoveTo(Transform& transform, Vec3 localPosition, float seconds) {
  return detail::BindTween<Vec3>(
      transform.gameObject().handle(), &transform, localPosition, seconds,
      [](GameObject& go) { return go.transform().localPosition(); },
      [](GameObject& go, const Vec3& p) { go.transform().SetLocalPosition(p); });
}

Tween ScaleTo(Transform& transform, Vec3 localScale, float seconds) {
  return detail::BindTween<Vec3>(
      transform.gameObject().handle(), &transform, localScale, seconds,
      [](GameObject& go) { return go.transform().localScale(); },
      [](GameObject& go, const Vec3& s) { go.transform().SetLocalScale(s); });
}

Tween ColorTo(SpriteRenderer& sprite, Color color, float seconds) {
  return FieldTo(sprite, &SpriteRenderer::color, color, seconds);
}

// Watches the sprite component itself, not its game object.
Tween FadeTo(SpriteRenderer& sprite, float alpha, float seconds) {
  return detail::BindTween<float>(
      sprite.handle<SpriteRenderer>(), &sprite, alpha, seconds, [](SpriteRenderer& s) { return s.color.a; },
      [](SpriteRenderer& s, const float& a) { s.color.a = a; });
}

}  // namespace plat
