#include "platform/sdk/worker.h"

#include <chrono>

#include "platform/core/clock.h"

namespace plat::sdk {
namespace {

// How often a waiting task looks at the clock again: the virtual clock moves without a signal.
constexpr auto kPollInterval = std::chrono::milliseconds(1);
// The frame gate of the task this thread runs, for the tasks it starts (-1: not a task's thread).
thread_local long long tTaskGate = -1;

}  // namespace

Worker::~Worker() {
  std::list<Slot> slots;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    slots.swap(slots_);  // After takes no more tasks from now on
  }
  changed_.notify_all();
  for (Slot& slot : slots) slot.thread.join();
}

void Worker::After(double delaySeconds, std::function<void()> task) {
  const bool never = delaySeconds < 0;
  const double due = never ? 0 : Clock::RealSeconds() + delaySeconds;
  std::list<Slot> finished;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // the run is over: no one would hear the answer
    const bool serial = Clock::VirtualRealTime();
    const long long notBefore = !serial ? 0 : tTaskGate >= 0 ? tTaskGate : frames_ + 1;
    const Ticket ticket{due, asked_++};
    if (serial && !never) queued_.insert(ticket);
    for (auto it = slots_.begin(); it != slots_.end();) {
      auto next = std::next(it);
      if (it->finished) finished.splice(finished.end(), slots_, it);
      it = next;
    }
    if (!never) dues_.insert(due);
    auto slot = slots_.emplace(slots_.end());
    // The thread marks its slot under the lock, which is held until the slot has its thread.
    slot->thread = std::thread([this, slot, ticket, never, serial, notBefore, task = std::move(task)] {
      Body(ticket, never, serial, notBefore, task);
      std::lock_guard done(mutex_);
      slot->finished = true;
    });
  }
  for (Slot& s : finished) s.thread.join();
}

void Worker::Body(Ticket ticket, bool never, bool serial, long long notBefore, const std::function<void()>& task) {
  tTaskGate = notBefore;
  const double due = ticket.due;
  auto ready = [&] {
    if (never || Clock::RealSeconds() < due || !Released(notBefore)) return false;
    return !serial || (!taskRunning_ && *queued_.begin() == ticket);
  };
  {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !ready()) {
      if (never) changed_.wait(lock);
      else changed_.wait_for(lock, kPollInterval);
    }
    if (serial && !never) queued_.erase(ticket);
    if (stopping_) {
      if (!never) dues_.erase(dues_.find(due));
      changed_.notify_all();
      return;
    }
    if (serial) taskRunning_ = true;
  }
  task();
  std::lock_guard lock(mutex_);
  if (serial) taskRunning_ = false;
  dues_.erase(dues_.find(due));
  changed_.notify_all();
}

void Worker::WaitIdle() {
  std::unique_lock lock(mutex_);
  ++idleWaiters_;
  changed_.notify_all();
  changed_.wait(lock, [this] { return dues_.empty() || stopping_; });
  --idleWaiters_;
}

void Worker::WaitDue() {
  const double now = Clock::RealSeconds();
  std::unique_lock lock(mutex_);
  ++frames_;
  changed_.notify_all();
  changed_.wait(lock, [this, now] { return dues_.empty() || *dues_.begin() > now || stopping_; });
}

}  // namespace plat::sdk
