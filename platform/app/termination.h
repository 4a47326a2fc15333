#pragma once
// SIGTERM and SIGINT end the run, always, within two seconds.
//
// The first signal asks the loop to quit: the frame that sees it ends the run as a quit from
// the window would (exit code 0), saving what the game saves on the way out. Should the process
// still be alive kGraceSeconds later (the main thread waits for a worker blocked in a read, or
// is itself blocked), a timer the signal armed ends it with the signal's own status, as if no
// handler were there. A second signal ends it at once. The timer is the kernel's (SIGALRM): no
// thread waits for a signal that most runs never get, and the timer fires however stuck the
// process's threads are. In the browser (termination_web.cpp) no signal reaches the page, and
// the guard does nothing.
//
// The engine holds one while it runs; the handlers that were there before come back when it
// goes, so a signal after the run (or between two runs in one process) acts as it always did.
#include <csignal>
#include <ctime>

namespace plat {

class TerminationGuard {
 public:
  static constexpr double kGraceSeconds = 1.5;

  TerminationGuard();
  ~TerminationGuard();
  TerminationGuard(const TerminationGuard&) = delete;
  TerminationGuard& operator=(const TerminationGuard&) = delete;

  // The signal that asked the run to end, or 0.
  static int Requested();

 private:
  // The desktop's; the browser's twin has no signals and leaves them unused.
  [[maybe_unused]] struct sigaction previousTerm_ {}, previousInt_ {}, previousAlarm_ {};
  [[maybe_unused]] timer_t grace_ {};
  [[maybe_unused]] bool timerMade_ = false;
};

}  // namespace plat
