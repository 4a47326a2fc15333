#include "platform/render/text/line_breaker.h"

#include "platform/render/text/text_breaks.h"
#include "platform/render/text/unicode_props.h"

namespace plat::text {

std::vector<LineRange> WrapParagraph(std::span<const char32_t> text, int maxWidth, const WidthOf& width) {
  const std::size_t n = text.size();
  if (maxWidth <= 0 || n == 0) return {LineRange{0, n}};

  auto trimEnd = [&](std::size_t first, std::size_t last) {
    while (last > first && IsLineSpace(text[last - 1])) --last;
    return last;
  };
  auto skipSpaces = [&](std::size_t k) {
    while (k < n && IsLineSpace(text[k])) ++k;
    return k;
  };
  const std::vector<bool> breaks = LineBreaks(text);
  std::vector<bool> clusters;  // only when a word must be cut

  std::vector<LineRange> lines;
  std::size_t start = 0;
  while (start < n) {
    // Widths grow with every piece, so the first piece that overflows ends the search.
    std::size_t lastFit = start;
    for (std::size_t b = start + 1; b <= n; ++b) {
      if (!breaks[b]) continue;
      if (width(start, trimEnd(start, b)) > maxWidth) break;
      lastFit = b;
    }
    if (lastFit == n) {
      lines.push_back({start, trimEnd(start, n)});
      break;
    }
    if (lastFit > start) {
      lines.push_back({start, trimEnd(start, lastFit)});
      start = skipSpaces(lastFit);
      continue;
    }
    // Even the first piece is too wide: cut it at the last cluster that fits, keeping at
    // least one cluster so the text always moves on.
    if (clusters.empty()) clusters = ClusterBoundaries(text);
    auto mayCut = [&](std::size_t k) { return clusters[k] && (k == n || !MustNotStartLine(text[k])); };
    std::size_t cut = start + 1;
    while (cut < n && !mayCut(cut)) ++cut;
    for (std::size_t k = cut + 1; k <= n; ++k) {
      if (!mayCut(k)) continue;
      if (width(start, k) > maxWidth) break;
      cut = k;
    }
    lines.push_back({start, cut});
    start = skipSpaces(cut);
  }
  if (lines.empty()) lines.push_back({0, 0});  // a paragraph of spaces only
  return lines;
}

}  // namespace plat::text
