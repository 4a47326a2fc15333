#include "platform/ui/gtween.h"

#include <algorithm>
#include <vector>

#include "platform/ui/gobject.h"

namespace plat::ui {
namespace {
std::vector<GTweenerPtr>& Running() {
  static std::vector<GTweenerPtr> running;
  return running;
}

GTweenerPtr Start(GObject& target, TweenProperty p, Vec2 from, Vec2 to, float duration) {
  auto t = std::make_shared<GTweener>();
  t->target = target.weak_from_this();
  t->property = p;
  t->from = from;
  t->to = to;
  t->duration = duration;
  Running().push_back(t);
  return t;
}
}  // namespace

void GTweener::Set(float k) {
  auto obj = target.lock();
  if (!obj) return;
  Vec2 v = Vec2::Lerp(from, to, k);
  switch (property) {
    case TweenProperty::Alpha: obj->SetAlpha(v.x); break;
    case TweenProperty::Scale: obj->SetScale(v.x, v.y); break;
    case TweenProperty::XY: obj->SetPosition(v.x, v.y); break;
  }
}

bool GTweener::Step(float dt) {
  if (done_) return false;
  if (!bare_ && target.expired()) {  // the object went: the tween ends quietly
    done_ = true;
    return false;
  }
  if (delay > 0) {
    delay -= dt;
    if (delay > 0) return true;
    dt = -delay;
    delay = 0;
  }
  elapsed += dt;
  float k = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
  Set(Evaluate(ease, k));
  if (k < 1) return true;
  done_ = true;
  if (onComplete) onComplete();
  return false;
}

void GTweener::Kill(bool complete) {
  if (done_) return;
  done_ = true;
  if (complete) {
    Set(1);
    if (onComplete) onComplete();
  }
}

GTweenerPtr GTween::ToAlpha(GObject& t, float to, float d) { return Start(t, TweenProperty::Alpha, {t.alpha(), 0}, {to, 0}, d); }
GTweenerPtr GTween::ToScale(GObject& t, Vec2 to, float d) { return Start(t, TweenProperty::Scale, t.scale(), to, d); }
GTweenerPtr GTween::ToXY(GObject& t, Vec2 to, float d) { return Start(t, TweenProperty::XY, t.position(), to, d); }

GTweenerPtr GTween::DelayedCall(float seconds) {
  auto t = std::make_shared<GTweener>();
  t->duration = seconds;
  t->bare_ = true;
  Running().push_back(t);
  return t;
}

void GTween::Kill(const GObject& target, bool complete) {
  auto running = Running();
  for (auto& t : running)
    if (t->target.lock().get() == &target) t->Kill(complete);
}

bool GTween::IsTweening(const GObject& target) {
  return std::any_of(Running().begin(), Running().end(), [&](const GTweenerPtr& t) { return !t->done() && t->target.lock().get() == &target; });
}

void GTween::TickAll(float dt) {
  auto running = Running();  // callbacks may start new tweens
  for (auto& t : running) t->Step(dt);
  std::erase_if(Running(), [](const GTweenerPtr& t) { return t->done(); });
}

int GTween::count() { return static_cast<int>(Running().size()); }

}  // namespace plat::ui
