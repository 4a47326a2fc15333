#include "platform/sdk/worker.h"

#include <chrono>

#include "platform/core/clock.h"

namespace plat::sdk {
namespace {

// How often a waiting task looks at the clock again: the virtual clock moves without a signal.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

}  // namespace

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (;;) {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    if (threads.empty()) break;
    for (auto& t : threads) t.join();
  }
}

void Worker::After(double delaySeconds, std::function<void()> task) {
  const bool never = delaySeconds < 0;
  const double due = never ? 0 : Clock::RealSeconds() + delaySeconds;
  std::lock_guard lock(mutex_);
  if (stopping_) return;  // the run is over: no one would hear the answer
  if (!never) dues_.insert(due);
  threads_.emplace_back([this, due, never, task = std::move(task)] { Body(due, never, task); });
}

void Worker::Body(double due, bool never, const std::function<void()>& task) {
  {
    std::unique_lock lock(mutex_);
    while (!stopping_ && (never || Clock::RealSeconds() < due)) {
      if (never) changed_.wait(lock);
      else changed_.wait_for(lock, kPollInterval);
    }
    if (stopping_) {
      if (!never) dues_.erase(dues_.find(due));
      changed_.notify_all();
      return;
    }
  }
  task();
  std::lock_guard lock(mutex_);
  dues_.erase(dues_.find(due));
  changed_.notify_all();
}

void Worker::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return dues_.empty() || stopping_; });
}

void Worker::WaitDue() {
  const double now = Clock::RealSeconds();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this, now] { return dues_.empty() || *dues_.begin() > now || stopping_; });
}

}  // namespace plat::sdk
