#pragma once
// A single instance that lives for one engine run: made on first use (inst), and handed to the
// running engine as a reset, so the next run in the same process starts with a fresh one.
//
//   class ThirdSDK : public PerRun<ThirdSDK> { ... };
//   ThirdSDK::inst().SendAnalyticsEvent(...);
//
// inst() is for the main thread. Work that comes back from another thread holds weak(): by the
// time it reaches the main thread the run may be over, and then it finds nothing.
#include <memory>
#include <mutex>

#include "platform/app/engine.h"

namespace tangent {

template <class T>
class PerRun {
 public:
  static T& inst() {
    std::lock_guard lock(mutex_);
    if (!instance_) {
      instance_ = std::shared_ptr<T>(new T());
      plat::Engine::AtShutdown([] { Reset(); });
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
  PerRun() = default;
  ~PerRun() = default;
  PerRun(const PerRun&) = delete;
  PerRun& operator=(const PerRun&) = delete;

 private:
  static inline std::mutex mutex_;
  static inline std::shared_ptr<T> instance_;
};

}  // namespace tangent
