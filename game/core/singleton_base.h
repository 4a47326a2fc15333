#pragma once
// A lazily created single instance for plain managers that are not scene components:
//
//   class UserDataMgr : public SingletonBase<UserDataMgr> { ... };
//   UserDataMgr::inst().Init();
//
// The instance is made on first access with T's parameterless constructor and lives until
// the process ends. A first access from two threads at once still makes one instance: the
// pointer is tested once without the type's lock and once more under it. A constructor that
// throws leaves no instance behind, and the next access tries again.
#include <atomic>
#include <mutex>

namespace tangent {

template <class T>
class SingletonBase {
 public:
  static T& GetInstance() {
    T* instance = _instance.load(std::memory_order_acquire);
    if (!instance) {
      std::lock_guard lock(syslock);
      instance = _instance.load(std::memory_order_relaxed);
      if (!instance) {
        instance = new T();  // never destroyed: managers are used until the process ends
        _instance.store(instance, std::memory_order_release);
      }
    }
    return *instance;
  }
  static T& inst() { return GetInstance(); }

 protected:
  SingletonBase() = default;
  ~SingletonBase() = default;
  SingletonBase(const SingletonBase&) = delete;
  SingletonBase& operator=(const SingletonBase&) = delete;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex syslock;
};

}  // namespace tangent
