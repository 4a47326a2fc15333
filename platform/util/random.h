#pragma once
// Random identifiers and random numbers.
//
// Identifiers come from the operating system's generator (std::random_device: getrandom on
// Linux, the browser's crypto.getRandomValues under Emscripten) and are never
// reproducible. Numbers come from a Mersenne Twister that a test can seed; the mapping from its
// output to ranges is our own, not the standard library's distributions, so that a seeded run
// gives the same numbers with every C++ library (libstdc++ here, libc++ on Android).
#include <cstdint>
#include <random>
#include <string>

namespace plat {

// 128 random bits as 32 lower-case hexadecimal digits.
std::string RandomId128();

class Random {
 public:
  Random();  // seeded from std::random_device
  explicit Random(std::uint32_t seed);
  void Seed(std::uint32_t seed);

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Int(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included; the order of the two does not matter.
  float Float(float min, float max);
  // Uniform in [0, 1).
  float Unit();
  std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// The process's shared generator (main thread only). Tests and --fixed-dt runs seed it.
Random& GlobalRandom();

}  // namespace plat
