#pragma once
// One-shot and repeating timers keyed by their callback's identity: the key is any address
// that stands for the callback (usually the owner, or a member the owner keeps), so a timer
// can be found and removed by it, as a callback compares equal to itself. Adding a key that
// is already there restarts that timer with the new settings.
#include <functional>
#include <vector>

namespace plat::ui {

class Timers {
 public:
  using Callback = std::function<void()>;
  static Timers& inst();

  // Runs `fn` after `delay` seconds, `repeat` times (0: endlessly), every `delay` seconds.
  void Add(float delay, int repeat, const void* key, Callback fn);
  void CallLater(const void* key, Callback fn) { Add(0.001f, 1, key, std::move(fn)); }
  void Remove(const void* key);
  bool Exists(const void* key) const;
  void Tick(float dt);
  int count() const { return static_cast<int>(timers_.size()); }
  void Clear() { timers_.clear(); }

 private:
  struct Timer {
    const void* key;
    float interval, left;
    int repeat;
    Callback fn;
    bool removed = false;
  };
  std::vector<Timer> timers_;
};

}  // namespace plat::ui
