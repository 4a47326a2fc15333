#pragma once
// The one object of a kind that the running engine owns (its preference store, its HTTP client,
// its scene), reachable from code that cannot see the engine.
//
// The object enters itself when it is made and leaves when it is destroyed, so the pointer lives
// exactly as long as the run that owns the object; a second run in the same process finds its
// own; while two exist (a test's own store inside an engine run) the newer one is current.
// Get() is for callers that need it to be there and stops the program with a sentence that
// says what to add; Find() is for callers that cope without it.
#include <cstdio>
#include <cstdlib>

namespace plat {

// Stops the program with a sentence that says what is missing and how to get it: for code that
// asked for the one live X of a run where there is none.
[[noreturn]] inline void StopMissing(const char* sentence) {
  std::fprintf(stderr, "%s\n", sentence);
  std::abort();
}

template <class T>
class RunInstance {
 public:
  static T* Find() { return static_cast<T*>(current_); }
  static T& Get() {
    if (!current_) StopMissing(T::kMissingMessage);
    return *static_cast<T*>(current_);
  }

 protected:
  // Kept as the base while T is still being built; Find converts once T is whole.
  RunInstance() {
    previous_ = current_;
    current_ = this;
  }
  // Objects may go in any order (a test's own store outliving an engine): unlink from the chain.
  ~RunInstance() {
    for (RunInstance** link = &current_; *link; link = &(*link)->previous_)
      if (*link == this) {
        *link = previous_;
        break;
      }
  }
  RunInstance(const RunInstance&) = delete;
  RunInstance& operator=(const RunInstance&) = delete;

 private:
  static inline RunInstance* current_ = nullptr;
  RunInstance* previous_ = nullptr;
};

}  // namespace plat
