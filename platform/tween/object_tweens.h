#pragma once
// Tweens of scene objects: the world position, local position and scale of a transform, the
// colour and alpha of a sprite, and any float, Vec2, Vec3 or Color field of a component (a
// screen rect's anchoredPosition, a screen group's alpha, a line renderer's colours).
//
// Each tween's target is the thing it animates (the Transform, the SpriteRenderer, the
// component), so Tweens::Kill(&transform) stops the moves of that transform. Each one dies
// quietly with its object. The start value is read when the tween's delay ends.
#include <concepts>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

namespace plat {

class SpriteRenderer;
class Transform;

Tween MoveTo(Transform& transform, Vec3 worldPosition, float seconds);
Tween LocalMoveTo(Transform& transform, Vec3 localPosition, float seconds);
Tween ScaleTo(Transform& transform, Vec3 localScale, float seconds);
Tween ColorTo(SpriteRenderer& sprite, Color color, float seconds);
// Changes only the alpha, so a colour tween on the same sprite can run alongside.
Tween FadeTo(SpriteRenderer& sprite, float alpha, float seconds);

namespace detail {

template <class T, class Object, class Get, class Set>
Tween BindTween(Handle<Object> object, const void* target, T end, float seconds, Get get, Set set) {
  auto node = std::make_shared<BoundTween<T, Object, Get, Set>>(std::move(object), get, set);
  node->to = end;
  node->duration = seconds;
  node->target = target;
  return Tweens::Add(std::move(node));
}

}  // namespace detail

// A field of a component, e.g. FieldTo(group, &ScreenGroup::alpha, 0, 1.4f).
template <class C, class Owner, class T>
  requires std::derived_from<C, Component> && std::derived_from<C, Owner>
Tween FieldTo(C& component, T Owner::*field, std::type_identity_t<T> end, float seconds) {
  return detail::BindTween<T>(
      component.template handle<C>(), &component, end, seconds, [field](C& c) { return c.*field; },
      [field](C& c, const T& v) { c.*field = v; });
}

}  // namespace plat
