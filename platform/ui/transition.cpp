/*
 * Plays timed property changes on a component and its children. Start sorts the items and sets the
 * clock, Tick moves the clock while playing, and Apply writes the values that belong to a time.
 * Apply walks the items in list order and lets later writes win, so it counts on the time order
 * that Start gives them.
 */
#include "platform/ui/transition.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/ui/gcomponent.h"

namespace plat::ui {

Transition::Transition(std::string n, GComponent& owner) : name(std::move(n)), owner_(owner) {}
Transition::~Transition() = default;

float Transition::totalDuration() const {
  float total = 0;
  for (const TransitionItem& i : items) total = std::max(total, i.time + i.duration);
  return total;
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
  Start(std::move(onComplete), times, delay, false);
}

void Transition::PlayReverse(std::function<void()> onComplete, int times, float delay) {
  Start(std::move(onComplete), times, delay, true);
}

void Transition::Start(std::function<void()> onComplete, int times, float delay, bool reversed) {
  if (playing_) Stop(true, false);
  // The sort is stable so that, of two finished changes to one property at the same time, the one
  // listed later still wins in Apply.
  std::stable_sort(items.begin(), items.end(), [](const TransitionItem& a, const TransitionItem& b) { return a.time < b.time; });
  playing_ = true;
  reversed_ = reversed;
  // Zero counts as one round. Tick only decrements positive counts, so a negative one never
  // reaches zero and plays endlessly.
  timesLeft_ = times == 0 ? 1 : times;
  delay_ = std::max(delay, 0.0f);
  onComplete_ = std::move(onComplete);
  time_ = reversed ? totalDuration() : 0;
  Apply(time_);  // the start holds during the delay
  StartTicking();
}

void Transition::Stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  playing_ = false;
  StopTicking();
  if (setToComplete) Apply(reversed_ ? 0 : totalDuration());
  // The callback is moved out before it runs, so a Play inside it can store a new one without this
  // call clearing it.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (processCallback && done) done();
}

void Transition::Tick(float dt) {
  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // The part of the step beyond the delay goes into the animation: 0.1 s left and a 0.25 s step
    // give dt = 0.15.
    dt = -delay_;
    delay_ = 0;
  }
  float total = totalDuration();
  time_ = reversed_ ? time_ - dt : time_ + dt;
  bool ended = reversed_ ? time_ <= 0 : time_ >= total;
  if (!ended) {
    Apply(time_);
    return;
  }
  Apply(reversed_ ? 0 : total);
  if (timesLeft_ > 0) --timesLeft_;
  if (timesLeft_ != 0) {  // another round (or endless)
    time_ = reversed_ ? total : 0;
    Apply(time_);
    return;
  }
  playing_ = false;
  StopTicking();
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();  // may play again
}

GObject* Transition::Target(const std::string& target) const {
  return target.empty() ? static_cast<GObject*>(&owner_) : owner_.GetChild(target);
}

// Each (target, property) pair follows its own keyframes: the latest change that has begun
// sets the value (part-way through its ease while it runs). Before its first change a
// property keeps its value, except while running backwards, when it returns to the start.
void Transition::Apply(float t) {
  std::map<std::pair<std::string, TransitionProperty>, bool> touched;
  for (const TransitionItem& item : items) {
    auto key = std::make_pair(item.target, item.property);
    GObject* obj = Target(item.target);
    if (!obj) continue;
    Vec2 v;
    if (t < item.time) {
      // An earlier change that has begun keeps its value: with alpha changes at 0 s and 2 s, t = 1
      // skips the second.
      if (touched.count(key) || !reversed_ || !item.hasFrom) continue;
      v = item.from;  // before the first change, running backwards
    } else if (item.duration > 0 && t < item.time + item.duration) {
      float k = Evaluate(item.ease, (t - item.time) / item.duration);
      v = item.hasFrom ? Vec2::Lerp(item.from, item.to, k) : item.to;
    } else {
      v = item.to;
    }
    touched[key] = true;
    switch (item.property) {
      case TransitionProperty::Alpha: obj->SetAlpha(v.x); break;
      case TransitionProperty::Scale: obj->SetScale(v.x, v.y); break;
      case TransitionProperty::XY: obj->SetPosition(v.x, v.y); break;
      case TransitionProperty::Visible: obj->SetVisible(v.x > 0.5f); break;
    }
  }
}

}  // namespace plat::ui
