#pragma once
// Tweens of an object's alpha, scale and position with the standard eases. A tween holds its
// target weakly: a disposed or dropped object simply ends it. Kill stops every tween of a
// target (optionally jumping to the end values).
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace plat::ui {

class GObject;

enum class TweenProperty { Alpha, Scale, XY };

class GTweener {
 public:
  GTweener& SetEase(Ease e) { ease = e; return *this; }
  GTweener& SetDelay(float seconds) { delay = seconds; return *this; }
  GTweener& OnComplete(std::function<void()> fn) { onComplete = std::move(fn); return *this; }
  void Kill(bool complete = false);
  bool done() const { return done_; }

  std::weak_ptr<GObject> target;
  TweenProperty property = TweenProperty::Alpha;
  Vec2 from, to;
  float duration = 0, delay = 0, elapsed = 0;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;

 private:
  friend struct GTween;
  bool Step(float dt);  // false once finished
  void Set(float k);
  bool done_ = false;
  bool bare_ = false;  // a delay without a target
};

using GTweenerPtr = std::shared_ptr<GTweener>;

struct GTween {
  static GTweenerPtr ToAlpha(GObject& target, float to, float duration);
  static GTweenerPtr ToScale(GObject& target, Vec2 to, float duration);
  static GTweenerPtr ToXY(GObject& target, Vec2 to, float duration);
  // A bare delay (no target) that runs onComplete.
  static GTweenerPtr DelayedCall(float seconds);
  static void Kill(const GObject& target, bool complete = false);
  static bool IsTweening(const GObject& target);
  static void TickAll(float dt);
  static int count();
};

}  // namespace plat::ui
