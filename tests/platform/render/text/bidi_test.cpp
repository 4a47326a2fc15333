// Lines of one paragraph: the paragraph is resolved whole, each line takes its own levels.
#include "platform/render/text/bidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::text {
namespace {

using Levels = std::vector<std::uint8_t>;

TEST(Bidi, LinesOfAParagraphKeepItsDirectionAndDropTrailingSpacesToIt) {
  const std::u32string text = U"مرحبا abc def";  // 0-4 Arabic, 5 space, 6-8 abc, 9 space, 10-12 def
  BidiParagraph paragraph(text);
  EXPECT_EQ(paragraph.level(), 1);
  // Between "abc" and "def" the space is Latin; at the end of the line "abc " it goes back to
  // the paragraph's level.
  EXPECT_EQ(paragraph.LineLevels(0, text.size()), (Levels{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(paragraph.LineLevels(6, 10), (Levels{2, 2, 2, 1}));
  EXPECT_EQ(paragraph.LineLevels(10, 10), Levels{});
  // The direction may be set: the same text in a left-to-right paragraph.
  EXPECT_EQ(BidiParagraph(text, 0).LineLevels(0, 6), (Levels{1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(BidiParagraph(std::u32string()).level(), 0);
  // Code points past U+FFFF take two UTF-16 units; levels stay one per code point.
  const std::u32string wide = U"\U0001F600 שלום";
  EXPECT_EQ(BidiParagraph(wide).LineLevels(0, wide.size()), (Levels{1, 1, 1, 1, 1, 1}));
}

TEST(Bidi, VisualOrderReversesRunsLevelByLevel) {
  EXPECT_EQ(VisualOrder(Levels{0, 1, 1, 2, 2, 1, 0}), (std::vector<std::size_t>{0, 5, 3, 4, 2, 1, 6}));
  EXPECT_EQ(VisualOrder(Levels{}), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace plat::text
