#pragma once
// The switchable diagnostic logger of the services and the window framework: its lines reach
// the engine log only while FireLog is on (off at the start of every engine run).
#include <string_view>

#include "game/core/per_run.h"

namespace tangent {

struct CLog {
  // Service callbacks may log from their own threads: a RunValue may be read from any.
  static inline RunValue<bool> FireLog{false};
  static void Log(std::string_view msg);
};

}  // namespace tangent
