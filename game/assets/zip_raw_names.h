#pragma once
// The entry names of a zip archive as its central directory holds them, byte for byte.
//
// libzip hands a name out as a C string, so a NUL byte inside one cuts it short there
// ("ok.txt\0../../x" reads as "ok.txt") and what follows cannot be judged. The bundle reader
// judges the names it is given here instead, in the order of libzip's entry indices (the
// central directory's order).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tangent {

// Nullopt when no central directory is found where the end record says it is.
std::optional<std::vector<std::string>> RawEntryNames(std::span<const std::uint8_t> archive);

}  // namespace tangent
