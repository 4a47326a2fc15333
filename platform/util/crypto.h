#pragma once
// Digests, message authentication and Base64 through mbedTLS: nothing here is hand-written
// cryptography. Texts are taken as their bytes (UTF-8 for the game's strings).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using Bytes = std::vector<std::uint8_t>;
using Sha256Digest = std::array<std::uint8_t, 32>;

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Sha256Digest Sha256(std::span<const std::uint8_t> data);
inline Sha256Digest Sha256(std::string_view text) { return Sha256(AsBytes(text)); }

// HMAC-SHA256 of message under key (RFC 2104 / FIPS 198-1).
Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
inline Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  return HmacSha256(AsBytes(key), AsBytes(message));
}

// Standard Base64 (RFC 4648 section 4) with "=" padding, on one line.
std::string Base64Encode(std::span<const std::uint8_t> data);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
// Strict: the length must be a multiple of four, only the alphabet, padding only at the end.
// Returns false (out untouched) for anything else.
bool Base64Decode(std::string_view text, Bytes& out);

// Lower-case hexadecimal, two digits per byte.
std::string ToHex(std::span<const std::uint8_t> data);

}  // namespace plat
