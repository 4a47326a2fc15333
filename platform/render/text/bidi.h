#pragma once
// Direction of text by the Unicode bidirectional algorithm, from ICU: the paragraph's level,
// each character's level (odd levels read right to left) and the order a line is drawn in.
//
// A paragraph is resolved whole, so that a neutral at a wrap still sees the text on the other
// side of it, and then each line takes its own levels: spaces at the end of a line go back to
// the paragraph's direction. Numbers keep their separators ("3/10", "1:30", "12,450" read
// left to right inside Arabic), bracket pairs take one direction, and explicit embeddings and
// isolates work.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/text/utf16_text.h"

struct UBiDi;

namespace plat::text {

class BidiParagraph {
 public:
  // `level` 0 (left to right) or 1 (right to left) sets the paragraph's direction; < 0 takes
  // it from the first strong character, left to right when there is none.
  explicit BidiParagraph(std::span<const char32_t> text, int level = -1);
  ~BidiParagraph();
  BidiParagraph(const BidiParagraph&) = delete;
  BidiParagraph& operator=(const BidiParagraph&) = delete;

  int level() const { return level_; }
  // Levels of code points [first, last) drawn as one line.
  std::vector<std::uint8_t> LineLevels(std::size_t first, std::size_t last);

 private:
  Utf16Text text_;
  std::size_t size_;
  int level_ = 0;
  UBiDi* paragraph_ = nullptr;  // null when ICU failed: everything is at the paragraph level
  UBiDi* line_ = nullptr;
};

// Indices of `levels`, left to right as drawn (reversing runs level by level).
std::vector<std::size_t> VisualOrder(std::span<const std::uint8_t> levels);

}  // namespace plat::text
