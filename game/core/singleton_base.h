#pragma once
// The one live instance of a manager that is not a scene component, made on first use:
//
//   class UserDataMgr : public SingletonBase<UserDataMgr> { ... };
//   UserDataMgr::inst().Init();
//
// It is plat::RunInstance (the one way to reach a single instance) plus the making: inst() and
// GetInstance() return the run's instance and make it if there is none, so they never fail;
// Find() returns it only if it was made. The instance belongs to the engine run in which it is
// first used: that engine destroys it when it shuts down, and the next run makes a fresh one. One
// made while no engine runs has no run to end and lasts until a run takes it over (per_run.h).
//
// A first use from two threads at once still makes one instance (a per-type lock around the
// making). inst() is for the main thread; work that comes back from another thread holds weak():
// by the time it reaches the main thread the run may be over, and then it finds nothing.
#include <atomic>
#include <memory>
#include <mutex>

#include "game/core/per_run.h"
#include "platform/core/run_instance.h"

namespace tangent {

template <class T>
class SingletonBase : public plat::RunInstance<T> {
 public:
  static T& inst() {
    T* found = plat::RunInstance<T>::Find();
    if (found && handed_.load(std::memory_order_acquire)) return *found;
    std::lock_guard lock(syslock_);
    if (!owned_) owned_ = std::shared_ptr<T>(new T());
    if (!handed_.load(std::memory_order_relaxed) && ResetWhenRunEnds([] { Reset(); }))
      handed_.store(true, std::memory_order_release);
    return *owned_;
  }
  static T& GetInstance() { return inst(); }
  static std::shared_ptr<T> find() {
    std::lock_guard lock(syslock_);
    return owned_;
  }
  static std::weak_ptr<T> weak() {
    std::lock_guard lock(syslock_);
    return owned_;
  }
  // Ends this run's instance now (the engine does it at shutdown); the next use makes a fresh one.
  static void Reset() {
    std::shared_ptr<T> gone;
    {
      std::lock_guard lock(syslock_);
      gone.swap(owned_);
      handed_.store(false, std::memory_order_release);
    }
    // Destroyed outside the lock: its destructor may reach other single instances.
  }

 protected:
  SingletonBase() = default;
  ~SingletonBase() = default;

 private:
  static inline std::mutex syslock_;
  static inline std::shared_ptr<T> owned_;
  static inline std::atomic<bool> handed_{false};  // the running engine holds the reset
};

}  // namespace tangent
