/*
 * Builds the UTF-16 units and both position maps in one pass, so they stay in step. For U+0041
 * U+1F600 the units are 0041 D83D DE00, unitOf_ is 0, 1, 3 and pointAt_ is 0, 1, -1, 2, the last
 * entry of each map being the end.
 */
#include "platform/render/text/utf16_text.h"

namespace plat::text {

Utf16Text::Utf16Text(std::span<const char32_t> text) {
  units_.reserve(text.size());
  unitOf_.reserve(text.size() + 1);
  pointAt_.reserve(text.size() + 1);
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Anything that is not a Unicode scalar value reads as U+FFFD, as malformed UTF-8 does.
    char32_t c = text[k];
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    unitOf_.push_back(static_cast<std::int32_t>(units_.size()));
    pointAt_.push_back(static_cast<std::ptrdiff_t>(k));
    if (c < 0x10000) {
      units_ += static_cast<char16_t>(c);
    } else {
      units_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      pointAt_.push_back(-1);
    }
  }
  unitOf_.push_back(static_cast<std::int32_t>(units_.size()));
  pointAt_.push_back(static_cast<std::ptrdiff_t>(text.size()));
}

}  // namespace plat::text
