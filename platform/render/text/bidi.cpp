/*
 * Resolves text direction through ICU: the constructor settles the paragraph, LineLevels reads the
 * levels of one wrapped line from it, and VisualOrder turns levels into drawing order. ICU counts
 * UTF-16 units while callers count code points, so positions are converted on the way in and
 * levels are picked out per code point.
 */
#include "platform/render/text/bidi.h"

#include <unicode/ubidi.h>

#include <numeric>

#include "platform/core/log.h"

namespace plat::text {

BidiParagraph::BidiParagraph(std::span<const char32_t> text, int level) : text_(text), size_(text.size()) {
  UErrorCode status = U_ZERO_ERROR;
  paragraph_ = ubidi_open();
  line_ = ubidi_open();
  // Only the parity of a given level counts, so 2 means left to right.
  const UBiDiLevel asked = level < 0 ? UBIDI_DEFAULT_LTR : static_cast<UBiDiLevel>(level % 2);
  ubidi_setPara(paragraph_, reinterpret_cast<const UChar*>(text_.data()), text_.length(), asked, nullptr, &status);
  // ICU reports a null paragraph_ through status, but line_ has not been used yet and needs its
  // own test.
  if (U_FAILURE(status) || !line_) {
    Log::Error(std::string("text direction could not be resolved: ") + u_errorName(status));
    ubidi_close(paragraph_);
    ubidi_close(line_);
    paragraph_ = line_ = nullptr;
    level_ = level < 0 ? 0 : level % 2;
    return;
  }
  // With several paragraphs in one text (U+2029 divides them) the first one's direction counts.
  UBiDiLevel first = ubidi_getParaLevel(paragraph_);
  if (size_ > 0) ubidi_getParagraph(paragraph_, 0, nullptr, nullptr, &first, &status);
  level_ = first;
}

BidiParagraph::~BidiParagraph() {
  // The line object refers to the paragraph's data, so it is closed first.
  ubidi_close(line_);
  ubidi_close(paragraph_);
}

std::vector<std::uint8_t> BidiParagraph::LineLevels(std::size_t first, std::size_t last) {
  std::vector<std::uint8_t> levels(last - first, static_cast<std::uint8_t>(level_));
  if (!paragraph_ || first >= last) return levels;
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* source = paragraph_;
  std::int32_t offset = 0;
  if (first > 0 || last < size_) {
    offset = text_.UnitOf(first);
    ubidi_setLine(paragraph_, offset, text_.UnitOf(last), line_, &status);
    source = line_;
  }
  // A line across a paragraph separator cannot be a line of its own; it keeps the levels the
  // paragraphs resolved.
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    source = paragraph_;
    offset = 0;
  }
  const UBiDiLevel* units = ubidi_getLevels(source, &status);
  if (U_FAILURE(status) || !units) return levels;
  // Levels of a line start at its own first unit. If code point 0 takes two units, a line from
  // code point 1 has offset 2 and reads units[0] first.
  for (std::size_t k = first; k < last; ++k) levels[k - first] = units[text_.UnitOf(k) - offset];
  return levels;
}

std::vector<std::size_t> VisualOrder(std::span<const std::uint8_t> levels) {
  std::vector<std::size_t> order(levels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (levels.empty()) return order;
  std::vector<std::int32_t> map(levels.size());
  ubidi_reorderVisual(levels.data(), static_cast<std::int32_t>(levels.size()), map.data());
  // map[v] is the index drawn at place v: levels 0, 1, 1, 0 give 0, 2, 1, 3.
  for (std::size_t v = 0; v < map.size(); ++v) order[v] = static_cast<std::size_t>(map[v]);
  return order;
}

}  // namespace plat::text
