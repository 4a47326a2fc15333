#pragma once
// The run's worker pool: the one set of threads every background task runs on (image decodes,
// font lookups, bundle builds, the analytics writer, the SDK stand-ins' answers). Nothing in the
// game starts a thread per task, and the main thread never waits for a task: a result the main
// thread wants comes back as a completion, which the engine delivers on the main thread once
// per frame (DeliverCompletions, at the start of every frame), so it is heard on a later frame.
//
// Why a fixed pool: in the browser every thread is a Web Worker that the page makes before the
// game starts (PTHREAD_POOL_SIZE, cmake/web_page.cmake, which takes its figure from kThreads);
// a thread asked for beyond those waits for the page to get control back, which a running game
// never gives, and the page freezes. On the desktop it keeps the count of threads flat however
// many tasks a long session starts.
//
// The engine owns the pool (per-run state: a second run in one process starts its own). The
// application may make it before the engine, to start work that overlaps the engine's start
// (the font lookups and the home screen's images), and hand it over (Engine's constructor).
// Code with no engine at hand (tests, tools) makes its own; Find()/Get() give the newest.
//
// The shutdown rule (Shutdown, and the destructor): from its first line the pool takes no new
// task (Post returns false: the caller then does the work itself or drops it, as its data
// requires); every task already queued runs to its end, so no queued write is lost; delayed
// tasks whose time has not come are dropped (they stand for answers the ended run will not
// hear); completions not yet delivered are dropped on the calling thread, which frees what they
// hold, since the main-thread code they were for is ending. An owner whose tasks reach into it
// (the analytics writer, the SDK stand-ins) waits for or cancels its own tasks before it goes.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/run_instance.h"

#ifndef TANGENT_WORKER_THREADS
#error "TANGENT_WORKER_THREADS comes from the top CMakeLists.txt, with the browser page's worker count"
#endif

namespace plat {

class WorkerPool : public RunInstance<WorkerPool> {
 public:
  static constexpr const char* kMissingMessage =
      "no worker pool: the engine owns one; code that runs without an engine makes a plat::WorkerPool first";
  // Four: the start-up burst (the font lookups and the five pictures of the home screen) runs in
  // two rounds while the main thread opens the display, and after it the pool idles: the other
  // tasks (an SDK answer, an analytics append, a bundle build) are short and seldom together.
  // More would only cost the browser page a Web Worker each before the game starts.
  static constexpr int kThreads = TANGENT_WORKER_THREADS;
  using Task = std::function<void()>;

  explicit WorkerPool(int threads = kThreads);
  ~WorkerPool();  // Shutdown()
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs `task` on a pool thread, in the order posted. False once the pool is shutting down.
  bool Post(Task task);
  // Runs `task` on a pool thread once `delaySeconds` (of the machine's clock) have passed; no
  // thread waits meanwhile. False once the pool is shutting down.
  bool PostAfter(double delaySeconds, Task task);
  // Runs `work` on a pool thread, then `done(result)` on the main thread at the next
  // DeliverCompletions. The result is dropped (destroyed) when the pool shuts down first.
  template <class Work, class Done>
  bool Post(Work work, Done done);
  // Queues `done` for the main thread's next DeliverCompletions; callable from any thread.
  // False (and `done` dropped) once the pool is shutting down.
  bool PostCompletion(Task done);
  // Runs the completions that are in, in the order they came; the engine calls it on the main
  // thread once per frame. Completions queued meanwhile wait for the next call. Returns how many
  // ran.
  std::size_t DeliverCompletions();

  // Blocks until no task is queued or running (delayed tasks not yet due are not waited for).
  // For tests and tools; the game's main thread never calls it.
  void WaitUntilIdle();
  // See the shutdown rule above. Idempotent; the destructor calls it.
  void Shutdown();

  int threadCount() const { return static_cast<int>(ids_.size()); }
  // Whether the calling thread is one of this pool's.
  bool OnPoolThread() const;

 private:
  using SteadyClock = std::chrono::steady_clock;
  void ThreadLoop();

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // a task, a due timer, the end, or idleness
  bool stopping_ = false;
  std::deque<Task> queue_;
  std::multimap<SteadyClock::time_point, Task> timers_;  // delayed tasks by due time
  int running_ = 0;
  std::mutex completionsMutex_;
  std::vector<Task> completions_;  // a vector: an empty one, swapped out each frame, allocates nothing
  bool completionsClosed_ = false;
  std::vector<std::thread::id> ids_;  // fixed once made, so any thread may read it
  std::vector<std::thread> threads_;  // last: they start once everything above exists
};

template <class Work, class Done>
bool WorkerPool::Post(Work work, Done done) {
  using Result = std::invoke_result_t<Work&>;
  // Held by pointer so that the task and its completion stay copyable whatever they hold; the
  // completion takes `done` with it, so what `done` holds is let go on the main thread.
  auto shared = std::make_shared<Work>(std::move(work));
  auto then = std::make_shared<Done>(std::move(done));
  return Post([this, shared, then]() mutable {
    auto result = std::make_shared<Result>((*shared)());
    PostCompletion([then = std::move(then), result] { (*then)(std::move(*result)); });
  });
}

}  // namespace plat
