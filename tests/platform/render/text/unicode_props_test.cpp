// Decoding text that comes from language files: malformed bytes must never stop a text.
#include "platform/render/text/unicode_props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::text {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedByte) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"Aé中😀"},
      {"\xC3", U"\uFFFD"},                          // cut short
      {"\xC3\x28", U"\uFFFD("},                     // continuation missing
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    for (const CodePoint& cp : DecodeUtf8(c.bytes)) decoded += cp.value;
    EXPECT_EQ(decoded, c.expected) << c.bytes;
  }
  // Offsets and sizes point back into the input.
  const std::vector<CodePoint> cps = DecodeUtf8("a\xE4\xB8\xAD\xFF" "b");
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[1].byte, 1u);
  EXPECT_EQ(cps[1].size, 3);
  EXPECT_EQ(cps[2].byte, 4u);
  EXPECT_EQ(cps[3].byte, 5u);
  std::string back;
  for (char32_t c : {U'A', U'é', U'中', U'😀'}) AppendUtf8(back, c);
  EXPECT_EQ(back, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Scripts, TagsAreTheShapersFourLetterCodes) {
  struct Case {
    char32_t c;
    const char* tag;
  } cases[] = {
      {U'a', "Latn"}, {U'ệ', "Latn"}, {U'ж', "Cyrl"}, {U'ї', "Cyrl"}, {U'ع', "Arab"}, {U'ש', "Hebr"},
      {U'ก', "Thai"}, {U'中', "Hani"}, {U'の', "Hira"}, {U'カ', "Kana"}, {U'한', "Hang"}, {U'1', "Zyyy"}, {U'。', "Zyyy"},
      {0x0301, "Zinh"}, {0x10FFFF, "Zzzz"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ScriptTag(ScriptOf(c.c)), c.tag) << static_cast<unsigned>(c.c);
}

// What a font must draw to spell a text: its letters and marks, each once, in the order they
// first appear; digits, punctuation, symbols, spaces and format characters are no letters.
TEST(Letters, ATextsLettersAndMarksEachOnceInOrder) {
  struct Case {
    const char* text;
    const char* letters;
  } cases[] = {
      {"Level 12: Skip!", "LevlSkip"},
      {"Cài đặt, đặt", "Càiđặt"},
      {"e\u0301\u200d\u00a0…", "e\u0301"},  // a combining acute is a mark; a joiner and a no-break space are not letters
      {"Їжак ґанок", "Їжакґно"},
      {"คุณชนะ", "คุณชนะ"},  // Thai's vowel signs are marks
      {"设置 100%", "设置"},
      {"", ""},
      {"123 +-*/ ♥", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LettersOf(c.text), c.letters) << c.text;
}

}  // namespace
}  // namespace plat::text
