#pragma once
// Code points copied into the UTF-16 that ICU's algorithms read, with the way back from a
// UTF-16 position to the code point that starts there.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat::text {

class Utf16Text {
 public:
  explicit Utf16Text(std::span<const char32_t> text);
  const char16_t* data() const { return units_.data(); }
  std::int32_t length() const { return static_cast<std::int32_t>(units_.size()); }
  // UTF-16 position of code point `index` (`index` may be the count, for the end).
  std::int32_t UnitOf(std::size_t index) const { return unitOf_[index]; }
  // The code point that starts at UTF-16 position `unit`, or -1 inside a surrogate pair.
  std::ptrdiff_t PointAt(std::int32_t unit) const { return pointAt_[static_cast<std::size_t>(unit)]; }

 private:
  std::u16string units_;
  std::vector<std::int32_t> unitOf_;   // one per code point, and the end
  std::vector<std::ptrdiff_t> pointAt_;  // one per unit, and the end
};

}  // namespace plat::text
