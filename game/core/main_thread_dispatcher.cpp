#include "game/core/main_thread_dispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "game/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {
namespace {

struct Queue {
  // Re-entrant: a queued call that enqueues from the main thread must not wait on itself.
  std::recursive_mutex lock;
  std::deque<std::function<void()>> calls;
};

Queue& _executionQueue() {
  static Queue q;
  return q;
}

plat::Handle<MainThreadDispatcher> _instance;

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  if (MainThreadDispatcher* d = _instance.get()) return d;
  plat::Log::Error(
      "@MainThreadDispatcher no MainThreadDispatcher object exists; add one to the first scene so that calls from "
      "other threads can reach the main thread");
  return nullptr;
}

bool MainThreadDispatcher::Exists() { return static_cast<bool>(_instance); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  q.calls.push_back(std::move(action));
}

void MainThreadDispatcher::ExecuteQueued() {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  while (!q.calls.empty()) {
    std::function<void()> call = std::move(q.calls.front());
    q.calls.pop_front();
    // A failing call ends this step; the lock is released and the rest waits for the next frame.
    if (call && !GuardedCall(call, "@MainThreadDispatcher a queued call failed")) return;
  }
}

std::size_t MainThreadDispatcher::QueuedCount() {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  return q.calls.size();
}

void MainThreadDispatcher::Awake() {
  if (_instance) return;  // a second dispatcher stays idle
  _instance = handle<MainThreadDispatcher>();
  gameObject().scene().DontDestroyOnLoad(gameObject());
  plat::RoutineRunner::Current();  // made now, never first inside another module's hook
}

void MainThreadDispatcher::Update() {
  if (_instance.get() != this) return;
  ExecuteQueued();
}

void MainThreadDispatcher::OnDestroy() {
  if (_instance.get() != this) return;
  _instance.reset();
  // The end of the run: nothing is left to run what is still queued.
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  q.calls.clear();
}

}  // namespace tangent
