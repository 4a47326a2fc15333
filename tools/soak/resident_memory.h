#pragma once
// The resident memory of this process, read from /proc/self/statm (Linux).
#include <optional>

namespace tangent::soak {

// MiB resident now, or nothing where /proc cannot be read.
std::optional<double> ResidentMiB();

}  // namespace tangent::soak
