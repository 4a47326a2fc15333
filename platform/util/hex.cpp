/*
 * Writes each byte's high four bits first, so 0x3A becomes "3a" and empty input gives an empty
 * string.
 */
#include "platform/util/crypto.h"

namespace plat {

std::string ToHex(std::span<const std::uint8_t> data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

}  // namespace plat
