#pragma once
// Splits one line of text into runs that a single font shapes in a single direction, and puts
// the runs in the order they are drawn.
//
// Font choice. A stretch of one script (its letters and the spaces and punctuation between
// them) goes to the first font of the chain that draws all of its letters, so a Vietnamese
// sentence is not drawn half in the headline font and half in the fallback. When no font
// draws the whole stretch each word tries on its own, and then each character. Spaces,
// punctuation and digits stay with the font before them when it draws them (else the font
// after them, else the first that does), and the rest of a user-perceived character (marks, joiners) stays in the font of its first
// character where that font draws it.
//
// Direction: every character comes with its bidirectional level (bidi.h), a run never spans
// two levels, and the runs are drawn in the order the levels give.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/render/text/unicode_props.h"

namespace plat::text {

// Whether font `font` of the chain (0 is the style's own font) has a glyph for `c`.
using GlyphCoverage = std::function<bool(int font, char32_t c)>;

struct Run {
  std::size_t first = 0, last = 0;  // code point range [first, last) of the line
  int font = 0;                     // index into the font chain
  Script script = USCRIPT_COMMON;   // tells the shaper which rules apply
  int level = 0;                    // bidirectional level; odd levels read right to left
  bool RightToLeft() const { return level % 2 == 1; }
};

// Runs of one line in logical order; `levels` holds each code point's bidirectional level.
// Characters that no font draws (other than invisible format characters) go to the font
// before them, or font 0, and are appended to `missing`.
std::vector<Run> SplitIntoRuns(std::span<const char32_t> text, std::span<const std::uint8_t> levels, int fontCount,
                               const GlyphCoverage& covers, std::vector<char32_t>* missing = nullptr);

// Indices into `runs`, left to right as drawn.
std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs);

}  // namespace plat::text
