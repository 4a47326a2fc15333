#pragma once
// The switchable diagnostic logger of the services and the window framework: its lines reach
// the engine log only while FireLog is on (off at start).
#include <atomic>
#include <string_view>

namespace tangent {

struct CLog {
  // Service callbacks may log from their own threads, hence atomic.
  static inline std::atomic<bool> FireLog{false};
  static void Log(std::string_view msg);
};

}  // namespace tangent
