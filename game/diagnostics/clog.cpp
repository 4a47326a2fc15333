/*
 * Checks FireLog at each call, so a switch applies from the next message on.
 */
#include "game/diagnostics/clog.h"

#include "platform/core/log.h"

namespace tangent {

void CLog::Log(std::string_view msg) {
  if (FireLog) plat::Log::Info(msg);
}

}  // namespace tangent
