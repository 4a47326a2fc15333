/*
 * Keeps at most one timer per key, each a repeating tween in unscaled time; finished ones are
 * swept out whenever Remove runs, which Add does first.
 */
#include "platform/ui/timers.h"

#include <algorithm>

#include "platform/tween/tweens.h"
#include "platform/ui/ui_kit.h"

namespace plat::ui {

Timers::~Timers() { Clear(); }

Timers& Timers::inst() { return UIKit::Get().timers; }

void Timers::Add(float delay, int repeat, Key key, Callback fn) {
  Remove(key);
  Tween tween = Tweens::RepeatCall(delay, repeat <= 0 ? -1 : repeat, std::move(fn)).SetUnscaledTime();
  timers_.push_back({key, std::move(tween)});
}

void Timers::Remove(Key key) {
  std::erase_if(timers_, [&](Timer& t) {
    if (t.key == key) t.tween.Kill();
    return t.key == key || !t.tween.active();
  });
}

bool Timers::Exists(Key key) const {
  // A finished timer can stay listed until the next Remove, so the key alone is not enough.
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key && t.tween.active(); });
}

int Timers::count() const {
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.tween.active(); }));
}

void Timers::Clear() {
  // Handles only: the tween kit may already be gone when the engine ends.
  auto timers = std::move(timers_);
  // The list is already empty before the first tween is killed.
  timers_.clear();
  for (Timer& t : timers) t.tween.Kill();
}

}  // namespace plat::ui
