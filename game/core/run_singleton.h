#pragma once
// A single instance that lives for one engine run, as a base class: made on first use (inst) and
// ended by the reset it hands the running engine (per_run.h), so the next run in the same process
// starts with a fresh one. Unlike RunSingleton's plain holder it can be found weakly, for work that
// comes back from other threads.
//
//   class ThirdSDK : public RunSingleton<ThirdSDK> { ... };
//   ThirdSDK::inst().SendAnalyticsEvent(...);
//
// inst() is for the main thread. Work that comes back from another thread holds weak(): by the
// time it reaches the main thread the run may be over, and then it finds nothing.
#include <memory>
#include <mutex>

#include "game/core/per_run.h"

namespace tangent {

template <class T>
class RunSingleton {
 public:
  static T& inst() {
    std::lock_guard lock(mutex_);
    if (!instance_) {
      instance_ = std::shared_ptr<T>(new T());
      ResetWhenRunEnds([] { Reset(); });
    }
    return *instance_;
  }
  // The instance if one was made in this run.
  static std::shared_ptr<T> find() {
    std::lock_guard lock(mutex_);
    return instance_;
  }
  static std::weak_ptr<T> weak() {
    std::lock_guard lock(mutex_);
    return instance_;
  }
  // Ends this run's instance now (the engine does it at shutdown).
  static void Reset() {
    std::shared_ptr<T> gone;
    {
      std::lock_guard lock(mutex_);
      gone.swap(instance_);
    }
    // Destroyed outside the lock: its destructor may reach other single instances.
  }

 protected:
  RunSingleton() = default;
  ~RunSingleton() = default;
  RunSingleton(const RunSingleton&) = delete;
  RunSingleton& operator=(const RunSingleton&) = delete;

 private:
  static inline std::mutex mutex_;
  static inline std::shared_ptr<T> instance_;
};

}  // namespace tangent
