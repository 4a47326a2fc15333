#include "platform/core/worker_pool.h"

#include <algorithm>

namespace plat {

WorkerPool::WorkerPool(int threads) {
  const int count = std::max(1, threads);
  threads_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { ThreadLoop(); });
  for (const std::thread& t : threads_) ids_.push_back(t.get_id());
}

WorkerPool::~WorkerPool() { Shutdown(); }

bool WorkerPool::Post(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    queue_.push_back(std::move(task));
  }
  changed_.notify_one();
  return true;
}

bool WorkerPool::PostAfter(double delaySeconds, Task task) {
  if (delaySeconds <= 0) return Post(std::move(task));
  const auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    timers_.emplace(due, std::move(task));
  }
  // Every thread may be waiting for a later timer: the one that wakes sets its wait anew.
  changed_.notify_one();
  return true;
}

bool WorkerPool::PostCompletion(Task done) {
  std::unique_lock lock(completionsMutex_);
  if (completionsClosed_) {
    lock.unlock();
    return false;  // shut down: nobody would deliver it
  }
  completions_.push_back(std::move(done));
  return true;
}

std::size_t WorkerPool::DeliverCompletions() {
  std::vector<Task> ready;  // runs every frame: nothing is allocated when nothing finished
  {
    std::lock_guard lock(completionsMutex_);
    ready.swap(completions_);
  }
  for (Task& done : ready) done();
  return ready.size();
}

void WorkerPool::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

bool WorkerPool::OnPoolThread() const {
  const auto self = std::this_thread::get_id();
  return std::find(ids_.begin(), ids_.end(), self) != ids_.end();
}

void WorkerPool::Shutdown() {
  std::multimap<SteadyClock::time_point, Task> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    dropped.swap(timers_);
  }
  changed_.notify_all();
  // The threads run what is queued, then end.
  for (std::thread& t : threads_) t.join();
  dropped.clear();
  std::vector<Task> undelivered;
  {
    std::lock_guard lock(completionsMutex_);
    completionsClosed_ = true;
    undelivered.swap(completions_);
  }
}

void WorkerPool::ThreadLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Timers that are due join the queue in the order of their due times.
    const auto now = SteadyClock::now();
    while (!stopping_ && !timers_.empty() && timers_.begin()->first <= now) {
      queue_.push_back(std::move(timers_.begin()->second));
      timers_.erase(timers_.begin());
      if (queue_.size() > 1) changed_.notify_one();
    }
    if (!queue_.empty()) {
      Task task = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
      lock.unlock();
      task();
      task = nullptr;  // what it holds goes before the pool counts it done
      lock.lock();
      --running_;
      if (queue_.empty() && running_ == 0) changed_.notify_all();  // WaitUntilIdle
      continue;
    }
    if (stopping_) return;
    if (timers_.empty()) changed_.wait(lock);
    else changed_.wait_until(lock, timers_.begin()->first);
  }
}

}  // namespace plat
