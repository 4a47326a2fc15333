#pragma once
// Tweens of an object's alpha, scale and position with the standard eases, for the interface.
// They run on the engine's tween kit (platform/tween), on unscaled time so the interface still
// animates while the game is paused, with the object as their target: Tweens::Kill(&object)
// and GTween::Kill(object) stop the same tweens. A tween holds its target weakly: a disposed
// or dropped object simply ends it. The start value is read when the delay ends; the ease is
// OutQuad unless SetEase says otherwise.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace plat::ui {

class GObject;

class GTweener {
 public:
  explicit GTweener(Tween tween) : tween_(std::move(tween)) {}
  GTweener& SetEase(Ease e) { tween_.SetEase(e); return *this; }
  GTweener& SetDelay(float seconds) { tween_.SetDelay(seconds); return *this; }
  GTweener& OnComplete(std::function<void()> fn) { tween_.OnComplete(std::move(fn)); return *this; }
  // With complete the end value is written and OnComplete runs.
  void Kill(bool complete = false) { tween_.Kill(complete); }
  bool done() const { return !tween_.active(); }
  // The tween on the engine's kit (to place it in a sequence, or read its time).
  const Tween& tween() const { return tween_; }

 private:
  Tween tween_;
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
  // Tweens made here that still run in this engine run.
  static int count();
};

}  // namespace plat::ui
