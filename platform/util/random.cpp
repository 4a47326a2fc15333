#include "platform/util/random.h"

#include <unistd.h>  // getentropy: the system's entropy, on the desktop and in the browser

#include <algorithm>
#include <array>

#include "platform/core/log.h"
#include "platform/util/crypto.h"

namespace plat {

std::string RandomId128() {
  std::array<std::uint8_t, 16> bits{};
  if (getentropy(bits.data(), bits.size()) != 0) {
    // Only when the system's entropy source fails; the id must still be unpredictable.
    Log::Warning("@Random getentropy failed; using std::random_device for an identifier");
    std::random_device device;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
      std::uint32_t word = device();
      for (std::size_t k = 0; k < 4; ++k) bits[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
  }
  return ToHex(bits);
}

Random::Random() : engine_(std::random_device{}()) {}
Random::Random(std::uint32_t seed) : engine_(seed) {}
void Random::Seed(std::uint32_t seed) { engine_.seed(seed); }

int Random::Int(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Reject the top sliver of outputs that would make the low values more likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Float(float min, float max) {
  float t = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);  // [0, 1] inclusive
  float value = min + (max - min) * t;
  return std::clamp(value, std::min(min, max), std::max(min, max));  // rounding must not step outside
}

Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace plat
