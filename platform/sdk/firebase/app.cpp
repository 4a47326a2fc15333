/*
 * Gives the configured availability as the check's answer, through the worker after the configured
 * delay; the status is settled before queuing, so the task needs nothing from the App object.
 */
#include "platform/sdk/firebase/app.h"

namespace plat::sdk::firebase {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable: return "Available";
    case DependencyStatus::kUnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::kUnavailableMissing: return "UnavailableMissing";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = available_ ? DependencyStatus::kAvailable : DependencyStatus::kUnavailableMissing;
  worker_.After(delaySec_, [status, done = std::move(done)] {
    if (done) done(status);
  });
}

}  // namespace plat::sdk::firebase
