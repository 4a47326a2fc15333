/*
 * Starts tweens on interface objects and lists them in the kit so that they can be counted. The To
 * functions hand Start a getter and a setter; Start builds a tween that holds the object weakly,
 * and Keep gives it the common clock and ease, stores it and wraps it for the caller. Kill and
 * IsTweening go by the object's address and don't use the list.
 */
#include "platform/ui/gtween.h"

#include <algorithm>
#include <vector>

#include "platform/tween/tweens.h"
#include "platform/ui/gobject.h"
#include "platform/ui/ui_kit.h"

namespace plat::ui {
namespace {

GTweenerPtr Keep(Tween tween) {
  auto& running = UIKit::Get().tweens;
  // Ended tweens are dropped only when a new one is kept, so the list stays short but may hold
  // ended ones in between; count() therefore tests each.
  std::erase_if(running, [](const Tween& t) { return !t.active(); });
  running.push_back(tween.SetUnscaledTime().SetEase(Ease::OutQuad));
  return std::make_shared<GTweener>(std::move(tween));
}

// A tween of one of the object's values through its getter and setter, alive while it is.
template <class T, class Get, class Set>
GTweenerPtr Start(GObject& target, T to, float duration, Get get, Set set) {
  std::weak_ptr<GObject> weak = target.weak_from_this();
  auto object = [weak] { return weak.lock(); };
  Tween t = Tweens::To<T>(
      [object, get] { return get(*object()); }, [object, set](const T& v) { set(*object(), v); }, to, duration);
  // The getter and setter use the locked object without testing it, so they rely on this alive
  // check. The target is a GObject pointer, the same address that Kill and IsTweening pass.
  t.SetTarget(static_cast<const GObject*>(&target)).SetAliveCheck([weak] {
    auto o = weak.lock();
    return o && !o->isDisposed();
  });
  return Keep(std::move(t));
}

}  // namespace

GTweenerPtr GTween::ToAlpha(GObject& t, float to, float d) {
  return Start<float>(t, to, d, [](GObject& o) { return o.alpha(); }, [](GObject& o, float a) { o.SetAlpha(a); });
}
GTweenerPtr GTween::ToScale(GObject& t, Vec2 to, float d) {
  return Start<Vec2>(t, to, d, [](GObject& o) { return o.scale(); }, [](GObject& o, Vec2 s) { o.SetScale(s.x, s.y); });
}
GTweenerPtr GTween::ToXY(GObject& t, Vec2 to, float d) {
  return Start<Vec2>(t, to, d, [](GObject& o) { return o.position(); }, [](GObject& o, Vec2 p) { o.SetPosition(p.x, p.y); });
}

GTweenerPtr GTween::DelayedCall(float seconds) { return Keep(Tweens::DelayedCall(seconds, nullptr)); }

void GTween::Kill(const GObject& target, bool complete) { Tweens::Kill(&target, complete); }

bool GTween::IsTweening(const GObject& target) { return Tweens::IsTweening(&target); }

int GTween::count() {
  const auto& running = UIKit::Get().tweens;
  return static_cast<int>(std::count_if(running.begin(), running.end(), [](const Tween& t) { return t.active(); }));
}

}  // namespace plat::ui
