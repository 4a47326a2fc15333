#pragma once
// Greedy line wrapping: a line takes as many pieces as fit, breaking only where ICU's line
// rules allow (text_breaks.h; Thai at word ends, found by dictionary). A piece wider than the
// whole line is cut at the last cluster boundary that fits, never in front of closing
// punctuation.
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace plat::text {

struct LineRange {
  std::size_t first = 0, last = 0;  // code point range [first, last), trailing spaces excluded
};

// Width in pixels of code points [first, last) drawn as one line.
using WidthOf = std::function<int(std::size_t first, std::size_t last)>;

// One paragraph (no line feeds) into lines at most `maxWidth` wide; `maxWidth` <= 0 keeps it
// whole. Always at least one line; spaces at a wrap are dropped.
std::vector<LineRange> WrapParagraph(std::span<const char32_t> text, int maxWidth, const WidthOf& width);

}  // namespace plat::text
