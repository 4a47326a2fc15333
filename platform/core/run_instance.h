#pragma once
// The one live object of a kind in the running engine: its preference store, its HTTP client,
// its scene, and the game's managers and scene components. This is the only way to reach a
// single instance, in the engine and in the game; the game's own names for it (inst, Instance,
// _inst) are thin aliases of Get() and Find().
//
// The object enters itself when it is made and leaves when it is destroyed (or when it calls
// Leave() earlier), so the pointer lives exactly as long as the object; a second run in the same
// process finds its own. While two exist the rule of the kind decides which is current:
//   Rival::NewerWins  the newer one (a test's own store inside an engine run), the default;
//   Rival::FirstStays the first one, and a later one waits behind it (a component that a
//                     reloaded scene brings again: the newcomer sees IsCurrent() false and
//                     destroys itself).
// Get() is for callers that need it to be there and stops the program with T::kMissingMessage,
// a sentence that says what to add; Find() is for callers that cope without it.
//
// Entering and leaving happen on the main thread; Find() may be read from any thread.
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plat {

// Stops the program with a sentence that says what is missing and how to get it: for code that
// asked for the one live X of a run where there is none.
[[noreturn]] inline void StopMissing(const char* sentence) {
  std::fprintf(stderr, "%s\n", sentence);
  std::abort();
}

enum class Rival { NewerWins, FirstStays };

template <class T, Rival rival = Rival::NewerWins>
class RunInstance {
 public:
  static T* Find() { return static_cast<T*>(current_.load(std::memory_order_acquire)); }
  static T& Get() {
    T* found = Find();
    if (!found) StopMissing(T::kMissingMessage);
    return *found;
  }
  bool IsCurrent() const { return current_.load(std::memory_order_acquire) == this; }

 protected:
  // Kept as the base while T is still being built; Find converts once T is whole.
  RunInstance() {
    RunInstance* head = current_.load(std::memory_order_acquire);
    if (rival == Rival::FirstStays && head) {
      previous_ = head->previous_;  // waits behind the current one
      head->previous_ = this;
      return;
    }
    previous_ = head;
    current_.store(this, std::memory_order_release);
  }
  ~RunInstance() { Leave(); }
  RunInstance(const RunInstance&) = delete;
  RunInstance& operator=(const RunInstance&) = delete;

  // Stops being findable now (a component that is being destroyed); the destructor does it too.
  // Objects may go in any order (a test's own store outliving an engine): unlink from the chain.
  void Leave() {
    if (current_.load(std::memory_order_acquire) == this) {
      current_.store(previous_, std::memory_order_release);
      previous_ = nullptr;
      return;
    }
    for (RunInstance* link = current_.load(std::memory_order_acquire); link; link = link->previous_)
      if (link->previous_ == this) {
        link->previous_ = previous_;
        break;
      }
    previous_ = nullptr;
  }

 private:
  static inline std::atomic<RunInstance*> current_{nullptr};
  RunInstance* previous_ = nullptr;
};

}  // namespace plat
