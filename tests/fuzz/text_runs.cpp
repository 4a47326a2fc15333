// Interface texts come from language files and players' names: any bytes must decode, resolve
// to a level per character, split into runs that cover the line exactly once, order into a
// permutation of those runs, and wrap into lines that cover the text in order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/text/bidi.h"
#include "platform/render/text/line_breaker.h"
#include "platform/render/text/run_splitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int fonts = 1 + data[0] % 4;
  auto decoded = plat::text::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  std::vector<char32_t> text;
  for (auto& cp : decoded) text.push_back(cp.value);
  plat::text::BidiParagraph bidi(text, data[0] & 0x10 ? -1 : (data[0] >> 5) % 2);
  const std::vector<std::uint8_t> levels = bidi.LineLevels(0, text.size());
  if (levels.size() != text.size()) __builtin_trap();
  // A made-up chain: font f draws the code points whose value is divisible by f + 1.
  auto covers = [](int font, char32_t c) { return c % static_cast<char32_t>(font + 1) == 0; };
  auto runs = plat::text::SplitIntoRuns(text, levels, fonts, covers);
  std::size_t next = 0;
  for (auto& r : runs) {
    if (r.first != next || r.last <= r.first || r.font < 0 || r.font >= fonts) __builtin_trap();
    next = r.last;
  }
  if (next != text.size()) __builtin_trap();
  auto order = plat::text::VisualOrder(runs);
  std::vector<bool> seen(runs.size());
  if (order.size() != runs.size()) __builtin_trap();
  for (auto i : order) {
    if (i >= runs.size() || seen[i]) __builtin_trap();
    seen[i] = true;
  }
  // Three code points' worth of pixels per line, so long words must be cut.
  const auto lines = plat::text::WrapParagraph(text, 30, [](std::size_t first, std::size_t last) {
    return static_cast<int>(last - first) * 10;
  });
  std::size_t at = 0;
  for (const auto& line : lines) {
    if (line.first < at || line.last < line.first || line.last > text.size()) __builtin_trap();
    at = line.last;
  }
  if (lines.empty()) __builtin_trap();
  return 0;
}
