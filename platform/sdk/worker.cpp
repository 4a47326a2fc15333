#include "platform/sdk/worker.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/worker_pool.h"

namespace plat::sdk {
namespace {

// The frame gate of the task this thread runs, for the tasks it starts (-1: not in a task).
thread_local long long tTaskGate = -1;

// Runs a task with its frame gate set for the tasks it asks for; pool threads are shared, so
// the gate is cleared after it.
void RunGated(const std::function<void()>& task, long long gate) {
  tTaskGate = gate;
  task();
  tTaskGate = -1;
}

}  // namespace

Worker::Worker() : pool_(WorkerPool::Get()) {}

Worker::~Worker() {
  std::map<Ticket, Waiting> dropped;
  std::vector<std::function<void()>> neverRun;
  {
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;  // After takes no more tasks from now on
    dropped.swap(state_->waiting);
    neverRun.swap(state_->neverRun);
    state_->changed.notify_all();
    state_->changed.wait(lock, [this] { return state_->running == 0; });
  }
}

void Worker::After(double delaySeconds, std::function<void()> task) {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  if (s.stopping) return;  // the run is over: no one would hear the answer
  if (delaySeconds < 0) {
    s.neverRun.push_back(std::move(task));
    return;
  }
  const bool serial = Clock::VirtualRealTime();
  const long long notBefore = !serial ? 0 : tTaskGate >= 0 ? tTaskGate : s.frames + 1;
  const Ticket ticket{Clock::RealSeconds() + delaySeconds, s.asked++};
  s.waiting.emplace(ticket, Waiting{std::move(task), serial, notBefore});
  if (serial) return StartSerial(state_, pool_);
  // The machine's clock moves by itself: the pool's timer starts the task when it is due.
  if (!pool_.PostAfter(delaySeconds, [state = state_, ticket] { RunTicket(state, ticket); }))
    s.waiting.erase(ticket);  // the pool is ending with the run
}

void Worker::RunTicket(const std::shared_ptr<State>& state, Ticket ticket) {
  std::function<void()> task;
  long long gate = 0;
  {
    std::lock_guard lock(state->mutex);
    auto it = state->waiting.find(ticket);
    if (state->stopping || it == state->waiting.end()) return;
    task = std::move(it->second.task);
    gate = it->second.notBefore;
    state->waiting.erase(it);
    ++state->running;
  }
  RunGated(task, gate);
  task = nullptr;  // what it holds goes while the worker still waits for it
  std::lock_guard lock(state->mutex);
  --state->running;
  state->changed.notify_all();
}

void Worker::StartSerial(const std::shared_ptr<State>& state, WorkerPool& pool) {
  State& s = *state;
  if (s.stopping || s.serialRunning) return;
  auto next = std::find_if(s.waiting.begin(), s.waiting.end(), [](const auto& entry) { return entry.second.serial; });
  if (next == s.waiting.end()) return;
  const Waiting& first = next->second;
  if (Clock::RealSeconds() < next->first.due || (first.notBefore > s.frames && s.idleWaiters == 0)) return;
  std::function<void()> task = std::move(next->second.task);
  const long long gate = first.notBefore;
  s.waiting.erase(next);
  s.serialRunning = true;
  ++s.running;
  const bool posted = pool.Post([state, &pool, task = std::move(task), gate]() mutable {
    RunGated(task, gate);
    task = nullptr;  // what it holds goes while the worker still waits for it
    std::lock_guard lock(state->mutex);
    --state->running;
    state->serialRunning = false;
    StartSerial(state, pool);  // the next in order, when it is released too
    state->changed.notify_all();
  });
  if (posted) return;
  --s.running;  // the pool is ending with the run: the answer is dropped
  s.serialRunning = false;
}

bool Worker::DueBy(const State& s, double now) {
  return std::any_of(s.waiting.begin(), s.waiting.end(), [&](const auto& entry) {
    const Waiting& w = entry.second;
    return entry.first.due <= now && (!w.serial || w.notBefore <= s.frames || s.idleWaiters > 0);
  });
}

void Worker::WaitIdle() {
  std::unique_lock lock(state_->mutex);
  ++state_->idleWaiters;
  StartSerial(state_, pool_);
  state_->changed.wait(lock, [this] { return (state_->waiting.empty() && state_->running == 0) || state_->stopping; });
  --state_->idleWaiters;
}

void Worker::WaitDue() {
  const double now = Clock::RealSeconds();
  std::unique_lock lock(state_->mutex);
  ++state_->frames;
  StartSerial(state_, pool_);
  state_->changed.wait(lock, [this, now] { return (state_->running == 0 && !DueBy(*state_, now)) || state_->stopping; });
}

}  // namespace plat::sdk
