// SIGTERM and SIGINT end a run, even one whose shutdown waits for a worker that never returns.
#include "platform/app/termination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "platform/app/engine.h"

namespace plat {
namespace {

// Stands for a worker blocked in a read that the engine waits for as it shuts down: its end
// never comes.
struct StuckAtShutdown : Module {
  int pipe_[2] = {-1, -1};
  StuckAtShutdown() { static_cast<void>(::pipe(pipe_)); }
  ~StuckAtShutdown() override {
    char byte;
    for (;;) static_cast<void>(::read(pipe_[0], &byte, 1));  // nobody writes
  }
};

// Runs an engine that signals itself on its third frame and then cannot shut down.
void RunStuckAndSignal(int sig) {
  Engine e(EngineConfig::ForTests());
  e.Add<StuckAtShutdown>();
  e.frameEnded.Add([&e, sig] {
    if (e.time().frameCount == 2) ::kill(::getpid(), sig);
  }, nullptr);
  e.Run();
}

// The run is ended the grace period after the signal, with the signal's own status.
TEST(TerminationDeathTest, ASignalEndsARunWhoseShutdownIsStuck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunStuckAndSignal(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

TEST(Termination, EitherSignalQuitsTheLoopWithCodeZero) {
  for (int sig : {SIGTERM, SIGINT}) {
    Engine e(EngineConfig::ForTests());
    e.frameEnded.Add([&e, sig] {
      if (e.time().frameCount == 2) ::kill(::getpid(), sig);
    }, nullptr);
    EXPECT_EQ(e.Run(), 0) << strsignal(sig) << " ends the run as a quit from the window does";
  }
}

TEST(Termination, TheHandlersBeforeTheRunComeBackAfterIt) {
  struct sigaction before {};
  ::sigaction(SIGTERM, nullptr, &before);
  { Engine e(EngineConfig::ForTests()); }
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(TerminationGuard::Requested(), 0);
}

}  // namespace
}  // namespace plat
