// Font choice and right-to-left ordering of runs, against a made-up font chain so that each
// rule shows on its own.
#include "platform/render/text/run_splitter.h"

#include "platform/render/text/bidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::text {
namespace {

// 0 headline: ASCII only. 1 sans: Latin below U+2000, marks, ASCII. 2 CJK: ideographs, kana, CJK
// punctuation, ASCII. 3 Thai. 4 right-to-left: Arabic, Hebrew, ASCII digits and space.
enum Font { kHeadline, kSans, kCjk, kThai, kRtl, kFontCount };

bool Covers(int font, char32_t c) {
  const bool ascii = c >= 0x20 && c < 0x7F;
  const Script s = ScriptOf(c);
  const bool cjk = s == USCRIPT_HAN || s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA;
  switch (font) {
    case kHeadline: return ascii;
    case kSans: return ascii || (s == USCRIPT_LATIN && c < 0x2000) || (c >= 0x300 && c <= 0x36F);
    case kCjk: return ascii || cjk || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    case kThai: return s == USCRIPT_THAI || c == ' ';
    case kRtl: return s == USCRIPT_ARABIC || s == USCRIPT_HEBREW || c == ' ' || (c >= '0' && c <= '9');
  }
  return false;
}

std::u32string U32(std::string_view utf8) {
  std::u32string out;
  for (const CodePoint& cp : DecodeUtf8(utf8)) out += cp.value;
  return out;
}

// The runs of `text` as one line of a paragraph of its own (`level` < 0: direction from the text).
std::vector<Run> Split(const std::u32string& text, std::vector<char32_t>* missing = nullptr, int level = -1) {
  BidiParagraph bidi(text, level);
  return SplitIntoRuns(text, bidi.LineLevels(0, text.size()), kFontCount, Covers, missing);
}

std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

// "text@font" per run, in logical order.
std::vector<std::string> Describe(std::string_view utf8, std::vector<char32_t>* missing = nullptr) {
  const std::u32string text = U32(utf8);
  std::vector<std::string> out;
  for (const Run& r : Split(text, missing))
    out.push_back(Utf8(std::u32string_view(text).substr(r.first, r.last - r.first)) + "@" + std::to_string(r.font));
  return out;
}

// Run texts left to right as drawn, joined by '|'.
std::string Visual(std::string_view utf8) {
  const std::u32string text = U32(utf8);
  const std::vector<Run> runs = Split(text);
  std::string out;
  for (std::size_t index : VisualOrder(runs)) {
    if (!out.empty()) out += '|';
    out += Utf8(std::u32string_view(text).substr(runs[index].first, runs[index].last - runs[index].first));
  }
  return out;
}

TEST(RunSplitter, ChoosesFontsPerWordAndKeepsNeutralsWithTheirNeighbours) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;
  } cases[] = {
      {"LEVEL 12", {"LEVEL 12@0"}},
      // The headline font lacks "ế", so the whole Latin stretch goes to the sans font.
      {"Tiếng việt", {"Tiếng việt@1"}},
      {"LEVEL Tiếng", {"LEVEL Tiếng@1"}},
      // Only where no font draws the whole stretch does each word choose for itself.
      // (U+A7A0 is in no font.)
      {"LEVEL Tiếng \uA7A0", {"LEVEL @0", "Tiếng \uA7A0@1"}},
      // Punctuation and space after Chinese stay in the CJK font; the Latin word goes back.
      {"你好, world", {"你好, @2", "world@0"}},
      // Leading digits take the font of the word after them.
      {"12 你好", {"12 你好@2"}},
      // A combining mark goes with its base, and the word with it.
      {"cafe\u0301", {"cafe\u0301@1"}},
      {"ที่นี่ OK", {"ที่นี่ @3", "OK@0"}},
      {"关卡 ไทย", {"关卡 @2", "ไทย@3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.runs) << c.text;
}

TEST(RunSplitter, ReportsGlyphsNoFontDrawsButNotInvisibleFormatCharacters) {
  std::vector<char32_t> missing;
  EXPECT_EQ(Describe("A\U0001F600B\u200DC", &missing), (std::vector<std::string>{"A\U0001F600B\u200DC@0"}));
  EXPECT_EQ(missing, (std::vector<char32_t>{0x1F600}));
}

TEST(RunSplitter, OrdersRightToLeftRunsForDrawing) {
  struct Case {
    const char* text;
    const char* visual;
  } cases[] = {
      {"Level 12", "Level 12"},
      // Left-to-right paragraph with an Arabic word inside.
      {"abc مرحبا def", "abc |مرحبا| |def"},
      // Right-to-left paragraphs: the first word is drawn rightmost; Latin and digits
      // inside still read left to right.
      {"مرحبا abc", "abc|مرحبا "},
      {"المستوى 12", "12|المستوى "},
      {"123 مرحبا", " مرحبا|123"},
      {"שלום 123 עולם", " עולם|123|שלום "},
      {"مرحبا abc def عالم", "عالم| |abc def|مرحبا "},
      {"مرحبا  ", "مرحبا  "},
  };
  for (const Case& c : cases) EXPECT_EQ(Visual(c.text), c.visual) << c.text;
}

TEST(RunSplitter, MarksRightToLeftRunsByLevel) {
  const std::u32string text = U32("مرحبا abc");
  const std::vector<text::Run> runs = Split(text);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].RightToLeft());
  EXPECT_EQ(runs[0].script, USCRIPT_ARABIC);
  EXPECT_FALSE(runs[1].RightToLeft());
  EXPECT_EQ(BidiParagraph(text).level(), 1);
  EXPECT_EQ(BidiParagraph(U32("123 abc")).level(), 0);
  EXPECT_EQ(BidiParagraph(U32("... ")).level(), 0);
  // A line keeps its paragraph's direction even when it starts with Latin.
  EXPECT_EQ(Split(U32("abc مرحبا"), nullptr, 1).front().level, 2);
}

}  // namespace
}  // namespace plat::text
