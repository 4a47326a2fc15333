#pragma once
// One-shot and repeating timers keyed by their callback's identity, so a timer can be found
// and removed by the callback that it runs: either an object and one of its member functions
// (Add(0.5f, 1, this, &Window::FadeInComplete) ... Remove(this, &Window::FadeInComplete)), or
// any address that stands for the callback. Adding a key that is already there restarts that
// timer with the new settings.
//
// The timers run on the engine's tween kit (Tweens::RepeatCall, the same timer as its delayed
// calls) on unscaled time, so the interface's timers go on while the game is paused. A timer
// added during a frame first counts down on the next one; a step longer than the interval
// runs every call it passed. Each engine run has its own timers (Timers::inst() is the
// running engine's).
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/tween/tween.h"

namespace plat::ui {

class Timers {
 public:
  using Callback = std::function<void()>;

  // The identity of a callback: its object and, for member functions, which one.
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;
    static Key Of(const void* owner) { return {owner, {}}; }
    template <class T>
    static Key Of(T* owner, void (T::*fn)()) {
      static_assert(sizeof(fn) <= sizeof(Key::method));
      Key k{owner, {}};
      std::memcpy(k.method.data(), &fn, sizeof(fn));
      return k;
    }
  };

  Timers() = default;
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // The timers of the running engine's UI kit.
  static Timers& inst();

  // Runs `fn` after `delay` seconds, `repeat` times (0: endlessly), every `delay` seconds.
  void Add(float delay, int repeat, Key key, Callback fn);
  void Add(float delay, int repeat, const void* key, Callback fn) { Add(delay, repeat, Key::Of(key), std::move(fn)); }
  template <class T>
  void Add(float delay, int repeat, T* owner, void (T::*fn)()) {
    Add(delay, repeat, Key::Of(owner, fn), [owner, fn] { (owner->*fn)(); });
  }
  void CallLater(const void* key, Callback fn) { Add(0.001f, 1, key, std::move(fn)); }

  void Remove(Key key);
  void Remove(const void* key) { Remove(Key::Of(key)); }
  template <class T>
  void Remove(T* owner, void (T::*fn)()) { Remove(Key::Of(owner, fn)); }

  bool Exists(Key key) const;
  bool Exists(const void* key) const { return Exists(Key::Of(key)); }
  template <class T>
  bool Exists(T* owner, void (T::*fn)()) const { return Exists(Key::Of(owner, fn)); }

  // Timers still to run.
  int count() const;
  void Clear();

 private:
  struct Timer {
    Key key;
    Tween tween;
  };
  std::vector<Timer> timers_;  // ended ones leave on the next change
};

}  // namespace plat::ui
