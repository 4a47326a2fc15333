#include "game/core/per_run.h"

#include <utility>

#include "platform/app/engine.h"

namespace tangent {

bool ResetWhenRunEnds(std::function<void()> reset) {
  // The engine's list of resets is not guarded itself: first uses on worker threads (service
  // callbacks) hand theirs over one at a time.
  static std::mutex handing;
  std::lock_guard guard(handing);
  if (!plat::Engine::Current()) return false;
  plat::Engine::AtShutdown(std::move(reset));
  return true;
}

}  // namespace tangent
