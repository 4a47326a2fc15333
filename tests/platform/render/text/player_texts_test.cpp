// What a player reads: Arabic lines with numbers, prices and a Latin name, and Thai sentences
// wrapped at narrow widths, through the renderer of text against the installed fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/text/text_renderer.h"
#include "platform/render/text/unicode_props.h"

namespace plat {
namespace {

std::u32string U32(std::string_view utf8) {
  std::u32string out;
  for (const text::CodePoint& cp : text::DecodeUtf8(utf8)) out += cp.value;
  return out;
}

std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) text::AppendUtf8(out, c);
  return out;
}

// A right-to-left stretch as the eye meets it from the left: reversed, brackets mirrored (the
// shaper draws a mirrored glyph for a bracket in a right-to-left run).
std::string Rtl(std::string_view utf8) {
  std::u32string s = U32(utf8);
  std::reverse(s.begin(), s.end());
  for (char32_t& c : s) c = c == U'(' ? U')' : c == U')' ? U'(' : c;
  return Utf8(s);
}

class PlayerTextsTest : public ::testing::Test {
 protected:
  // The line's characters left to right as drawn.
  std::string Drawn(const std::string& utf8) {
    std::vector<TextRun> runs = text_.SplitRuns(TextStyle{}, utf8);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.x < b.x; });
    std::string out;
    for (const TextRun& run : runs) out += run.rightToLeft ? Rtl(run.text) : run.text;
    return out;
  }

  TextRenderer text_{nullptr};
};

TEST_F(PlayerTextsTest, ArabicNumbersPricesAndNamesKeepTheirOrder) {
  struct Case {
    const char* text;
    std::string drawn;
  } cases[] = {
      // Digits after Arabic letters are Arabic numbers, and a separator between two of them
      // belongs to the number: it reads left to right as a whole.
      {"المستوى 3/10", "3/10 " + Rtl("المستوى")},
      {"الوقت 1:30", "1:30 " + Rtl("الوقت")},
      {"النقاط 12,450", "12,450 " + Rtl("النقاط")},
      {"الإصدار 1.2.3", "1.2.3 " + Rtl("الإصدار")},
      // The currency sign does not join an Arabic number: it stays on the right-to-left side.
      {"السعر $4.99", "4.99$ " + Rtl("السعر")},
      {"3/10 المستوى", Rtl("المستوى") + " 3/10"},
      // A bracket pair takes one direction, so the Latin name stays inside its brackets even
      // with a number after it.
      {"فاز (Alex) 3 مرات", Rtl("مرات") + " 3 (Alex) " + Rtl("فاز")},
      {"اللاعب (Alex Smith)", "(Alex Smith) " + Rtl("اللاعب")},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.text), c.drawn) << c.text;
}

TEST_F(PlayerTextsTest, ThaiWrapsOnlyAtWordEnds) {
  // Interface sentences with their word ends marked '|'.
  const char* sentences[] = {
      "ขอบคุณ|สำหรับ|การ|ให้|คะแนน|ของ|คุณ",
      "คุณ|ต้องการ|ส่ง|คำ|แนะนำ|ให้|เรา|หรือ|ไม่",
      "ยินดี|ด้วย|คุณ|ผ่าน|ด่าน|นี้|แล้ว",
      "กรุณา|ตรวจ|สอบ|การ|เชื่อม|ต่อ|อินเทอร์เน็ต|ของ|คุณ",
      "ดู|วิดีโอ|เพื่อ|รับ|ชีวิต|เพิ่ม",
  };
  const TextStyle style{.size = 20};
  for (const char* marked : sentences) {
    std::string sentence;
    std::vector<std::size_t> wordEnds;  // in bytes
    int widestWord = 0;
    std::vector<std::string> words(1);
    for (char c : std::string(marked)) {
      if (c == '|') words.emplace_back();
      else words.back().push_back(c);
    }
    for (const std::string& word : words) {
      sentence += word;
      wordEnds.push_back(sentence.size());
      widestWord = std::max(widestWord, text_.Measure(style, word));
    }
    for (int width : {widestWord, widestWord + 25, widestWord * 2, widestWord * 3}) {
      SCOPED_TRACE(sentence + " @" + std::to_string(width));
      const std::vector<std::string> lines = text_.BreakLines(style, sentence, width);
      std::string joined;
      for (const std::string& line : lines) {
        EXPECT_LE(text_.Measure(style, line), width) << line;
        joined += line;
        EXPECT_TRUE(std::count(wordEnds.begin(), wordEnds.end(), joined.size())) << "line ends inside a word: " << line;
      }
      EXPECT_EQ(joined, sentence);
      if (width == widestWord) {
        EXPECT_GT(lines.size(), 2u);
      }
    }
  }
}

}  // namespace
}  // namespace plat
