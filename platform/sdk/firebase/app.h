#pragma once
// Stand-in for the app SDK's start-up check: are the services' dependencies present on this
// device? The answer (available or not) and how long it takes come from the QA settings; it
// arrives on a worker thread, as the real SDK's task continuation does. A check set to never
// answer calls back not at all.
#include <functional>

#include "platform/sdk/worker.h"

namespace plat::sdk::firebase {

enum class DependencyStatus { kAvailable, kUnavailableDisabled, kUnavailableMissing };
const char* DependencyStatusName(DependencyStatus status);

class App {
 public:
  // `delaySec` negative: the check never answers.
  App(bool available, double delaySec) : available_(available), delaySec_(delaySec) {}

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void WaitIdle() { worker_.WaitIdle(); }
  void WaitDue() { worker_.WaitDue(); }

 private:
  const bool available_;
  const double delaySec_;
  Worker worker_;
};

}  // namespace plat::sdk::firebase
