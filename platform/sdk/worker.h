#pragma once
// The threads the SDK stand-ins answer on. The real SDKs call back on threads of their own
// (task continuations, network callbacks); the stand-ins answer on the run's worker pool
// (platform/core/worker_pool.h), so game code that touches its state from such a callback fails
// here first, under ThreadSanitizer. No thread is started per answer, and no pool thread sits
// waiting for a delay: a delayed answer is a timer of the pool.
//
// A task may wait before it runs: its delay is measured on the engine's real-time clock, so a
// run on the virtual clock (--fixed-dt, tests) sees the same answer at the same frame. On the
// virtual clock a task asked for during a frame runs at a later frame's WaitDue, never while the
// rest of its own frame goes on: an answer with no delay would otherwise race the main thread
// to that frame or the next, and a replay would not be reproducible. Tasks that a task starts
// belong to its frame. On the virtual clock tasks also run one at a time, in the order of their
// due times and then of their asking, so answers due at one frame reach the main thread in the
// same order in every run; WaitDue waits for them, the one wait the main thread makes for a
// task, and only on the virtual clock, where reproducing a run is the point (a player's run, on
// the machine's clock, never waits). A task with a negative delay never runs: it stands for a
// service that never answers. When the worker goes (the end of the run) it drops the tasks that
// did not start and waits for the running ones to finish.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {
class WorkerPool;
}

namespace plat::sdk {

class Worker {
 public:
  // Answers on the current worker pool (the engine's, or the newest one made).
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `task` on a pool thread after `delaySeconds` of real time (negative: never).
  void After(double delaySeconds, std::function<void()> task);
  void Run(std::function<void()> task) { After(0, std::move(task)); }
  // Waits until every task that is due to run has run, including tasks they started. Tasks
  // that never run are not waited for.
  void WaitIdle();
  // Waits until every task due by now has run. On the virtual clock the engine calls this
  // once per frame, so an answer due at a frame is there at that frame, however busy the
  // machine is: runs on the virtual clock are reproducible.
  void WaitDue();

 private:
  struct Ticket {
    double due;
    long long seq;
    auto operator<=>(const Ticket&) const = default;
  };
  struct Waiting {
    std::function<void()> task;
    bool serial = false;      // virtual clock: released by the frames, one at a time, in order
    long long notBefore = 0;  // virtual clock: the frame (WaitDue count) that releases it
  };
  // What the pool's tasks reach: it outlives the worker while a posted task still holds it.
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    long long frames = 0;   // WaitDue calls so far: the frames that released their tasks
    int idleWaiters = 0;    // callers in WaitIdle, which runs whatever is due
    long long asked = 0;    // tasks asked for so far: their order
    int running = 0;        // tasks on a pool thread now
    bool serialRunning = false;  // virtual clock: one task runs at a time
    std::map<Ticket, Waiting> waiting;              // tasks that will run and have not started
    std::vector<std::function<void()>> neverRun;    // kept until the worker goes, as the service keeps them
  };
  // Starts the next task of the virtual clock's order when it is released. Called with the
  // state's lock held.
  static void StartSerial(const std::shared_ptr<State>& state, WorkerPool& pool);
  // Runs a task of the machine's clock that the pool's timer started, unless it was dropped.
  static void RunTicket(const std::shared_ptr<State>& state, Ticket ticket);
  static bool DueBy(const State& state, double now);

  WorkerPool& pool_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace plat::sdk
