// Wrapping against a fixed width of 10 pixels per code point, so the expected lines can be
// counted by hand.
#include "platform/render/text/line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/text/unicode_props.h"

namespace plat::text {
namespace {

std::vector<std::string> Wrap(std::string_view utf8, int maxWidth) {
  std::u32string text;
  for (const CodePoint& cp : DecodeUtf8(utf8)) text += cp.value;
  std::vector<std::string> lines;
  for (const LineRange& r : WrapParagraph(text, maxWidth, [](std::size_t first, std::size_t last) {
         return static_cast<int>(last - first) * 10;
       })) {
    std::string& line = lines.emplace_back();
    for (std::size_t k = r.first; k < r.last; ++k) AppendUtf8(line, text[k]);
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LineBreaker, WrapsAtTheLastBreakThatFits) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  } cases[] = {
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"aaa    bbb", 50, {"aaa", "bbb"}},  // spaces at the wrap go
      {"well-known", 60, {"well-", "known"}},
      {"一二三四五六", 30, {"一二三", "四五六"}},
      // Closing punctuation never starts a line; opening punctuation never ends one.
      {"一二三。四五", 30, {"一二", "三。四", "五"}},
      {"一二「三四", 30, {"一二", "「三四"}},
      // Thai breaks at word ends: "ขอบคุณ" (thank you) "สำหรับ" (for) "การ" "เล่น" (playing).
      {"ขอบคุณสำหรับการเล่น", 100, {"ขอบคุณ", "สำหรับการ", "เล่น"}},
      // Korean wraps at spaces: "설정 저장할까요" (save the settings?) does not split the verb.
      {"설정 저장할까요", 60, {"설정", "저장할까요"}},
      // A word wider than the line is cut, keeping clusters whole and never leaving closing
      // punctuation at the start of a line.
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
      {"abcdef.", 30, {"abc", "de", "f."}},
      {"กำลัง", 30, {"กำ", "ลัง"}},
      {"e\u0301e\u0301e\u0301", 15, {"e\u0301", "e\u0301", "e\u0301"}},
      {"   ", 20, {""}},
      {"", 20, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

}  // namespace
}  // namespace plat::text
