#include "platform/app/termination.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace plat {
namespace {

// What a signal handler may touch: lock-free atomics and a semaphore (sem_post is
// async-signal-safe). One guard at a time: the engine that holds it is the only one running.
std::atomic<int> gSignal{0};
std::atomic<bool> gStopping{false};
sem_t gWake;

void OnSignal(int sig) {
  int expected = 0;
  if (!gSignal.compare_exchange_strong(expected, sig)) {
    // Asked twice: the default action, now.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  const int saved = errno;
  ::sem_post(&gWake);
  errno = saved;
}

}  // namespace

TerminationGuard::TerminationGuard() {
  gSignal = 0;
  gStopping = false;
  ::sem_init(&gWake, 0, 0);
  watchdog_ = std::thread([this] { Watch(); });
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
  gStopping = true;
  ::sem_post(&gWake);
  watchdog_.join();
  ::sem_destroy(&gWake);
  gSignal = 0;
}

int TerminationGuard::Requested() { return gSignal.load(); }

void TerminationGuard::Watch() {
  while (::sem_wait(&gWake) != 0 && errno == EINTR) {
  }
  if (gStopping) return;
  // Signalled: the run has kGraceSeconds to end by itself, after which its end is forced.
  timespec deadline{};
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  const long graceNs = static_cast<long>(kGraceSeconds * 1e9);
  deadline.tv_sec += (deadline.tv_nsec + graceNs) / 1000000000L;
  deadline.tv_nsec = (deadline.tv_nsec + graceNs) % 1000000000L;
  for (;;) {
    if (::sem_timedwait(&gWake, &deadline) == 0) {
      if (gStopping) return;  // the run ended in time
      continue;
    }
    if (errno == EINTR) continue;
    break;  // timed out
  }
  const int sig = gSignal.load();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  ::_exit(128 + sig);  // should the signal be blocked on this thread
}

}  // namespace plat
