#pragma once
// A lazily created single instance for plain managers that are not scene components:
//
//   class UserDataMgr : public SingletonBase<UserDataMgr> { ... };
//   UserDataMgr::inst().Init();
//
// The instance belongs to the engine run in which it is first used (see PerRun): it is
// destroyed when that engine shuts down, and the next run makes a fresh one. A first access
// from two threads at once still makes one instance. A constructor that throws leaves no
// instance behind, and the next access tries again.
#include "game/core/per_run.h"

namespace tangent {

template <class T>
class SingletonBase {
 public:
  static T& GetInstance() { return _instance.get(); }
  static T& inst() { return GetInstance(); }

 protected:
  SingletonBase() = default;
  ~SingletonBase() = default;
  SingletonBase(const SingletonBase&) = delete;
  SingletonBase& operator=(const SingletonBase&) = delete;

 private:
  static inline PerRun<T> _instance;
};

}  // namespace tangent
