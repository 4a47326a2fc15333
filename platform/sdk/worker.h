#pragma once
// The threads the SDK stand-ins answer on. The real SDKs call back on threads of their own
// (task continuations, network callbacks); the stand-ins do the same, so game code that touches
// its state from such a callback fails here first, under ThreadSanitizer.
//
// A task may wait before it runs: its delay is measured on the engine's real-time clock, so a
// run on the virtual clock (--fixed-dt, tests) sees the same answer at the same frame. On the
// virtual clock a task asked for during a frame runs at a later frame's WaitDue, never while the
// rest of its own frame goes on: an answer with no delay would otherwise race the main thread
// to that frame or the next, and a replay would not be reproducible. Tasks that a task starts
// belong to its frame. On the virtual clock tasks also run one at a time, in the order of their
// due times and then of their asking, so answers due at one frame reach the main thread in the
// same order in every run. A task
// with a negative delay never runs: it stands for a service that never answers. When the
// worker goes (the end of the run) it wakes every waiting task, drops those that did not start,
// and waits for the running ones to finish.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <list>

namespace plat::sdk {

class Worker {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `task` on a thread of its own after `delaySeconds` of real time (negative: never).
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
  struct Slot {
    std::thread thread;
    bool finished = false;  // the task is done; the thread may be joined
  };
  struct Ticket {
    double due;
    long long seq;
    auto operator<=>(const Ticket&) const = default;
  };
  void Body(Ticket ticket, bool never, bool serial, long long notBefore, const std::function<void()>& task);
  bool Released(long long notBefore) const { return notBefore <= frames_ || idleWaiters_ > 0; }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::multiset<double> dues_;  // due times of tasks that will run and have not finished
  long long frames_ = 0;        // WaitDue calls so far: the frames that released their tasks
  int idleWaiters_ = 0;         // callers in WaitIdle, which runs whatever is due
  long long asked_ = 0;         // tasks asked for so far: their order
  std::set<Ticket> queued_;     // virtual clock: tasks not yet started, in the order they run
  bool taskRunning_ = false;    // virtual clock: one task runs at a time
  std::list<Slot> slots_;  // a thread per task; finished ones are joined when the next task comes
};

}  // namespace plat::sdk
