#include "game/core/main_thread_dispatcher.h"

#include <deque>
#include <iterator>
#include <mutex>
#include <string>

#include "game/core/guarded_call.h"
#include "game/core/per_run.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {
namespace {

using Calls = std::deque<std::function<void()>>;

struct Queue {
  // Held only to move calls in and out, never while one runs.
  std::mutex lock;
  Calls calls;
};
// What is still queued when the run ends goes with it: the next run never runs it.
PerRun<Queue> _executionQueue;

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  if (MainThreadDispatcher* d = Find()) return d;
  plat::Log::Error(
      "@MainThreadDispatcher no MainThreadDispatcher object exists; add one to the first scene so that calls from "
      "other threads can reach the main thread");
  return nullptr;
}

bool MainThreadDispatcher::Exists() { return Find() != nullptr; }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Queue& q = _executionQueue.get();
  std::lock_guard guard(q.lock);
  q.calls.push_back(std::move(action));
}

void MainThreadDispatcher::ExecuteQueued() {
  Queue& q = _executionQueue.get();
  for (;;) {
    Calls batch;
    {
      std::lock_guard guard(q.lock);
      batch.swap(q.calls);
    }
    if (batch.empty()) return;
    while (!batch.empty()) {
      std::function<void()> call = std::move(batch.front());
      batch.pop_front();
      if (!call || GuardedCall(call, "@MainThreadDispatcher a queued call failed")) continue;
      // A failing call ends this step: what it took and did not run goes back to the front,
      // ahead of anything queued meanwhile, for the next frame.
      std::lock_guard guard(q.lock);
      q.calls.insert(q.calls.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
      return;
    }
  }
}

std::size_t MainThreadDispatcher::QueuedCount() {
  Queue& q = _executionQueue.get();
  std::lock_guard guard(q.lock);
  return q.calls.size();
}

void MainThreadDispatcher::Awake() {
  if (!IsCurrent()) return;  // a second dispatcher stays idle
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
  if (!IsCurrent()) return;
  ExecuteQueued();
}

void MainThreadDispatcher::OnDestroy() {
  if (!IsCurrent()) return;
  Leave();
  // The end of the run: nothing is left to run what is still queued.
  Queue& q = _executionQueue.get();
  std::lock_guard guard(q.lock);
  q.calls.clear();
}

}  // namespace tangent
