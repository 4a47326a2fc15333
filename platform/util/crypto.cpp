#include "platform/util/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <limits>

#include "platform/core/log.h"

namespace plat {

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    Log::Error("@Crypto SHA-256 failed in OpenSSL");
  return digest;
}

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  Sha256Digest mac{};
  unsigned int length = 0;
  // OpenSSL takes the key length as an int.
  if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), mac.data(),
            &length))
    Log::Error("@Crypto HMAC-SHA256 failed in OpenSSL");
  return mac;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::string text;
  // EVP_EncodeBlock writes 4 characters per 3 bytes plus a terminator, and takes an int length.
  constexpr std::size_t kChunk = 3 * 1024 * 1024;
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    std::size_t n = std::min(kChunk, data.size() - at);
    std::string part(4 * ((n + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(part.data()), data.data() + at, static_cast<int>(n));
    text.append(part.data(), static_cast<std::size_t>(written));
  }
  return text;
}

namespace {

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Base64Decode(std::string_view text, Bytes& out) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Letter(text[i])) return false;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  // EVP_DecodeBlock decodes whole quads and counts the padding as zero bytes; drop them.
  Bytes decoded(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return false;
  decoded.resize(static_cast<std::size_t>(n) - padding);
  out = std::move(decoded);
  return true;
}

}  // namespace plat
