#pragma once
// State that belongs to one engine run: the game's single instances, tables, queues and caches.
//
//   PerRun<Table> _table;          // a namespace-scope or static member
//   Table& t = _table.get();       // made on first use
//
// The value is made on first use with T's parameterless constructor and belongs to the engine
// run in which it is used: the first use while an engine runs hands that engine a reset, and
// when the engine shuts down the value is destroyed, so the next run in the same process
// (tests, tools, the level checker) makes a fresh one. A value made while no engine runs has no
// run to end yet; it joins the first run that uses it.
//
// A first use from two threads at once still makes one value: the pointer is tested once
// without the lock and once more under it. A constructor that throws leaves no value behind,
// and the next use tries again. The reset runs on the thread that shuts the engine down; a
// reference kept past the end of its run dangles, as any reference into a finished run does.
#include <atomic>
#include <functional>
#include <mutex>

namespace tangent {

// Hands `reset` to the running engine, to run when it shuts down (any thread). False, and the
// reset dropped, when no engine runs.
bool ResetWhenRunEnds(std::function<void()> reset);

template <class T>
class PerRun {
 public:
  constexpr PerRun() = default;
  PerRun(const PerRun&) = delete;
  PerRun& operator=(const PerRun&) = delete;
  // Never destroyed with the process: a value made outside any run is used until the very end.
  ~PerRun() = default;

  T& get() {
    T* value = value_.load(std::memory_order_acquire);
    if (value && handed_.load(std::memory_order_acquire)) return *value;
    std::lock_guard guard(lock_);
    value = value_.load(std::memory_order_relaxed);
    if (!value) {
      value = new T();
      value_.store(value, std::memory_order_release);
    }
    if (!handed_.load(std::memory_order_relaxed) && ResetWhenRunEnds([this] { Reset(); }))
      handed_.store(true, std::memory_order_release);
    return *value;
  }
  // Drops the value now (the engine's shutdown does this); the next use makes a fresh one. The
  // value is destroyed outside the lock, so its destructor may use this PerRun again.
  void Reset() {
    T* old = nullptr;
    {
      std::lock_guard guard(lock_);
      old = value_.exchange(nullptr, std::memory_order_acq_rel);
      handed_.store(false, std::memory_order_release);
    }
    delete old;
  }

 private:
  std::atomic<T*> value_{nullptr};
  std::atomic<bool> handed_{false};  // the running engine holds the reset
  std::mutex lock_;
};

// One plain value (a switch, a number) that belongs to one engine run: it reads as `initial`
// until the run writes it, and as `initial` again in the next run, so a switch turned on in one
// run is off in the next.
//
//   static inline RunValue<bool> FireLog{false};
//   if (CLog::FireLog) ...;   CLog::FireLog = true;
//
// Reads and writes may come from any thread.
template <class T>
class RunValue {
 public:
  constexpr explicit RunValue(T initial) : initial_(initial) {}
  RunValue(const RunValue&) = delete;
  RunValue& operator=(const RunValue&) = delete;

  operator T() const { return get(); }  // NOLINT: reads as the value it holds
  T get() const {
    const Slot& s = slot_.get();
    return s.written.load(std::memory_order_acquire) ? s.value.load(std::memory_order_relaxed) : initial_;
  }
  RunValue& operator=(T value) {
    Slot& s = slot_.get();
    s.value.store(value, std::memory_order_relaxed);
    s.written.store(true, std::memory_order_release);
    return *this;
  }

 private:
  struct Slot {
    std::atomic<T> value{};
    std::atomic<bool> written{false};
  };
  mutable PerRun<Slot> slot_;
  T initial_;
};

}  // namespace tangent
