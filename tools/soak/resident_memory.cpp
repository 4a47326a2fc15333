#include "tools/soak/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace tangent::soak {

std::optional<double> ResidentMiB() {
  // statm: total program size, then resident pages.
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return std::nullopt;
  const long page = ::sysconf(_SC_PAGESIZE);
  return static_cast<double>(resident) * static_cast<double>(page) / (1024.0 * 1024.0);
}

}  // namespace tangent::soak
