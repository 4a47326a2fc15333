// Digests, HMAC and Base64 from mbedTLS, on the desktop and in the browser alike: nothing here is
// hand-written cryptography. mbedTLS is linked statically: the game needs these few functions of
// it (about 60 KB of code), where OpenSSL's libcrypto cost 1.4 MB of every start's memory.
#include "platform/util/crypto.h"

#include <mbedtls/base64.h>
#include <mbedtls/md.h>
#include <mbedtls/sha256.h>

#include "platform/core/log.h"

namespace plat {

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  if (mbedtls_sha256_ret(data.data(), data.size(), digest.data(), 0) != 0) Log::Error("@Crypto SHA-256 failed in mbedTLS");
  return digest;
}

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  Sha256Digest mac{};
  if (mbedtls_md_hmac(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), key.data(), key.size(), message.data(),
                      message.size(), mac.data()) != 0)
    Log::Error("@Crypto HMAC-SHA256 failed in mbedTLS");
  return mac;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::size_t length = 0;
  mbedtls_base64_encode(nullptr, 0, &length, data.data(), data.size());  // asks for the size
  std::string text(length, '\0');
  if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &length, data.data(),
                            data.size()) != 0) {
    Log::Error("@Crypto Base64 of " + std::to_string(data.size()) + " bytes failed in mbedTLS");
    return {};
  }
  text.resize(length);  // the size asked for counted a terminator
  return text;
}

namespace {

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Base64Decode(std::string_view text, Bytes& out) {
  // mbedTLS skips line breaks and spaces; ours is the strict one-line form, checked first.
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Letter(text[i])) return false;
  std::size_t length = 0;
  Bytes decoded(text.size() / 4 * 3);
  if (mbedtls_base64_decode(decoded.data(), decoded.size(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                            text.size()) != 0)
    return false;
  decoded.resize(length);
  out = std::move(decoded);
  return true;
}

}  // namespace plat
