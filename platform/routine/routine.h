#pragma once
// Routines: procedures that run a little every frame, written as C++20 coroutines.
//
//   Routine Blink(SpriteRenderer& s) {
//     for (int i = 0; i < 3; ++i) {
//       s.SetEnabled(false); co_await WaitSeconds{0.1f};
//       s.SetEnabled(true);  co_await NextFrame{};
//     }
//     co_await WaitUntil{[&] { return ready; }};
//     co_await Other();          // runs Other at once and goes on when it has finished
//   }
//   RoutineHandle h = StartRoutine(*this, Blink(sprite));   // routine_runner.h
//
// What a routine may await, and when it goes on (all checked by the runner once per frame,
// after Update and before the tweens, never in the frame in which the wait began):
//   NextFrame{}            on the next frame;
//   WaitSeconds{s}         once s seconds of scaled time have passed (s <= 0: the next frame);
//                          under the virtual clock a wait begun in frame N ends in frame
//                          N + 60 * s (0.5 s: 30 frames later, each frame adding 1/60 s);
//   WaitRealSeconds{s}     once s seconds of real time have passed (goes on while the time
//                          scale is 0; virtual real time under the virtual clock);
//   WaitUntil{condition}   when the condition holds: at once if it already does, else on the
//                          first frame it is found true;
//   another Routine        that routine starts at once; this one goes on in the same step in
//                          which it finishes. Stopping this one stops it too.
//
// Lifetime. A Routine owns its coroutine frame; one never started is destroyed with it. A
// started one belongs to the runner and its component. Parameters are copied into the frame,
// but references and a lambda's captures are not: a routine made by a capturing lambda must
// be started with StartRoutine(component, lambda), which keeps the lambda alive with it.
// An exception that escapes a routine is logged and ends that routine.
#include "platform/routine/coroutine.h"
#include <functional>
#include <type_traits>
#include <utility>

namespace plat {

struct NextFrame {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitRealSeconds {
  double seconds = 0;
};
struct WaitUntil {
  // GCC 12 mishandles temporaries that have destructors inside a co_await expression: it
  // destroys them twice or never. A condition that captures by reference ([&], the routine's
  // locals live as long as the wait) is fine; one that owns state, such as a shared_ptr
  // captured by value, must be a named local handed over by name. This refuses the unsafe form.
  template <class F>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "WaitUntil: pass a condition that owns state (captures by value) as a named local");
  }
  std::function<bool()> condition;
};

class RoutineRunner;

class Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  enum class Wait { None, Frame, Seconds, RealSeconds, Until, Child };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Frame self) noexcept;
    void await_resume() const noexcept {}
  };
  struct WaitAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Frame) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter;

  struct promise_type {
    Wait wait = Wait::None;
    int since = 0;            // frame in which the wait began
    double seconds = 0;       // how long a timed wait lasts
    double waited = 0;        // scaled seconds counted so far
    double realStart = 0;     // real time at which a real-time wait began
    std::function<bool()> until;
    Frame child;              // the routine this one awaits
    Frame parent;             // the routine that awaits this one

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    // By reference: GCC 12 destroys a by-value co_await operand that owns state twice.
    WaitAwaiter await_transform(WaitUntil&& w);
    ChildAwaiter await_transform(Routine&& child);

    // Whether the wait is over, on a step in `frame` that took dt seconds of scaled time.
    bool Ready(int frame, float dt);

   private:
    void Begin(Wait kind);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(frame_); }

 private:
  friend class RoutineRunner;
  explicit Routine(Frame frame) : frame_(frame) {}
  Frame Release() { return std::exchange(frame_, {}); }

  Frame frame_;
};

// Awaiting another routine: it starts at once and hands control back when it finishes.
struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.frame_ || child.frame_.done(); }
  std::coroutine_handle<> await_suspend(Frame parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }

namespace detail {
// The frame the engine is in (between frames: the one that just ended), for waits.
int RoutineFrameIndex();
}  // namespace detail

}  // namespace plat
