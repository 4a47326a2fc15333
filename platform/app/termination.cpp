#include "platform/app/termination.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace plat {
namespace {

// What a signal handler may touch: lock-free atomics and the grace timer (timer_settime is
// async-signal-safe). One guard at a time: the engine that holds it is the only one running.
std::atomic<int> gSignal{0};
std::atomic<timer_t*> gGrace{nullptr};

void OnSignal(int sig) {
  int expected = 0;
  if (!gSignal.compare_exchange_strong(expected, sig)) {
    // Asked twice: the default action, now.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  const int saved = errno;
  if (timer_t* grace = gGrace.load()) {
    // The run has kGraceSeconds to end by itself, after which OnGraceOver forces its end.
    constexpr long kGraceNs = static_cast<long>(TerminationGuard::kGraceSeconds * 1e9);
    itimerspec when{};
    when.it_value.tv_sec = kGraceNs / 1000000000L;
    when.it_value.tv_nsec = kGraceNs % 1000000000L;
    ::timer_settime(*grace, 0, &when, nullptr);
  }
  errno = saved;
}

void OnGraceOver(int) {
  const int sig = gSignal.load();
  if (sig == 0) return;  // not ours: no signal asked the run to end
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  ::_exit(128 + sig);  // should the signal be blocked on this thread
}

}  // namespace

TerminationGuard::TerminationGuard() {
  gSignal = 0;
  sigevent onExpiry{};
  onExpiry.sigev_notify = SIGEV_SIGNAL;
  onExpiry.sigev_signo = SIGALRM;
  timerMade_ = ::timer_create(CLOCK_MONOTONIC, &onExpiry, &grace_) == 0;
  if (timerMade_) gGrace = &grace_;
  struct sigaction alarm {};
  alarm.sa_handler = OnGraceOver;
  sigemptyset(&alarm.sa_mask);
  ::sigaction(SIGALRM, &alarm, &previousAlarm_);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &previousTerm_);
  ::sigaction(SIGINT, &action, &previousInt_);
}

TerminationGuard::~TerminationGuard() {
  ::sigaction(SIGTERM, &previousTerm_, nullptr);
  ::sigaction(SIGINT, &previousInt_, nullptr);
  // The run ended in time: the timer goes before its handler does.
  gGrace = nullptr;
  if (timerMade_) ::timer_delete(grace_);
  ::sigaction(SIGALRM, &previousAlarm_, nullptr);
  gSignal = 0;
}

int TerminationGuard::Requested() { return gSignal.load(); }

}  // namespace plat
