/*
 * Passes a service's diagnostic line to the engine log as Info, or drops it, by reading the switch
 * at the moment of the call.
 */
#include "game/diagnostics/clog.h"

#include "platform/core/log.h"

namespace tangent {

void CLog::Log(std::string_view msg) {
  // The flag guards no other data, so relaxed order is enough.
  if (FireLog.load(std::memory_order_relaxed)) plat::Log::Info(msg);
}

}  // namespace tangent
