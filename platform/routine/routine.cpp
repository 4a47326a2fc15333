#include "platform/routine/routine.h"

#include <exception>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace plat {
namespace {
// Times closer than this count as equal, so that 30 frames of 1/60 s in float reach 0.5 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Frame self) noexcept {
  promise_type& p = self.promise();
  if (!p.parent) return std::noop_coroutine();  // the runner sees it done and lets it go
  Frame parent = std::exchange(p.parent, {});
  parent.promise().child = {};
  parent.promise().wait = Wait::None;
  return parent;  // the awaiting routine goes on in this same step
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Frame parent) noexcept {
  child.frame_.promise().parent = parent;
  parent.promise().child = child.frame_;
  parent.promise().wait = Wait::Child;
  return child.frame_;  // its first step runs now
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("Routine: stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Exception("Routine: stopped by an unknown exception");
  }
}

void Routine::promise_type::Begin(Wait kind) {
  wait = kind;
  since = detail::RoutineFrameIndex();
  waited = 0;
  until = nullptr;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  Begin(Wait::Frame);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  if (w.seconds <= 0) {  // a wait always lasts at least one frame
    Begin(Wait::Frame);
    return {};
  }
  Begin(Wait::Seconds);
  seconds = w.seconds;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  if (w.seconds <= 0) {
    Begin(Wait::Frame);
    return {};
  }
  Begin(Wait::RealSeconds);
  seconds = w.seconds;
  realStart = Clock::RealSeconds();
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil&& w) {
  if (!w.condition) {
    Log::Warning("Routine: WaitUntil without a condition goes on at once");
    return {true};
  }
  if (w.condition()) return {true};
  Begin(Wait::Until);
  until = std::move(w.condition);
  return {};
}

bool Routine::promise_type::Ready(int frame, float dt) {
  if (frame <= since) return false;
  switch (wait) {
    case Wait::None:
    case Wait::Frame: return true;
    case Wait::Seconds:
      waited += dt;
      return waited + kTimeSlack >= seconds;
    case Wait::RealSeconds: return Clock::RealSeconds() - realStart + kTimeSlack >= seconds;
    case Wait::Until: return until();  // may throw: the runner ends the routine then
    case Wait::Child: return false;    // the child's own wait decides
  }
  return false;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = std::exchange(other.frame_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

}  // namespace plat
