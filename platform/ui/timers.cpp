#include "platform/ui/timers.h"

#include <algorithm>

namespace plat::ui {

Timers& Timers::inst() {
  static Timers timers;
  return timers;
}

void Timers::Add(float delay, int repeat, Key key, Callback fn) {
  for (Timer& t : timers_)
    if (t.key == key && !t.removed) {
      t = {key, delay, delay, repeat, std::move(fn)};
      return;
    }
  timers_.push_back({key, delay, delay, repeat, std::move(fn)});
}

void Timers::Remove(Key key) {
  for (Timer& t : timers_)
    if (t.key == key) t.removed = true;
}

bool Timers::Exists(Key key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key && !t.removed; });
}

void Timers::Tick(float dt) {
  // Callbacks may add or remove timers: walk by index over what was there at the start.
  std::size_t n = timers_.size();
  for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
    if (timers_[i].removed) continue;
    timers_[i].left -= dt;
    if (timers_[i].left > 0) continue;
    Callback fn = timers_[i].fn;
    if (timers_[i].repeat == 1) timers_[i].removed = true;
    else {
      if (timers_[i].repeat > 1) --timers_[i].repeat;
      timers_[i].left += timers_[i].interval;
    }
    fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

}  // namespace plat::ui
