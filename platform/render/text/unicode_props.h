#pragma once
// UTF-8 in and out, and the few Unicode properties text layout reads one character at a time,
// from ICU: the writing system of a code point (to pick a font and tell the shaper), whether
// it is drawn at all, and whether it may begin a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uscript.h>

namespace plat::text {

// One decoded code point and where its bytes start in the source text.
struct CodePoint {
  char32_t value = 0;
  std::uint32_t byte = 0;  // offset of the first byte in the UTF-8 input
  std::uint8_t size = 1;   // bytes it takes there
};

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes UTF-8; every malformed byte becomes U+FFFD, so any input yields a usable string.
std::vector<CodePoint> DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t c);

// ICU's script codes: USCRIPT_COMMON for spaces, punctuation, digits and symbols (they take
// the script of their neighbours), USCRIPT_INHERITED for marks and joiners (they take the
// script of the character they sit on).
using Script = UScriptCode;
Script ScriptOf(char32_t c);
// Four-letter ISO 15924 tag the shaper expects, case as given ("Arab", not "arab").
const char* ScriptTag(Script script);

// The distinct letters and marks of a text (Unicode's general categories L and M), in the order
// they first appear, as UTF-8: what a font has to draw to spell the text. Digits, punctuation,
// symbols and spaces are left out.
std::string LettersOf(std::string_view utf8);

// Invisible format characters (joiners, direction marks, variation selectors): they need no
// glyph, so a font that lacks them is not a missing glyph.
bool IsDefaultIgnorable(char32_t c);
bool IsLineSpace(char32_t c);
// Control characters are not drawn (a tab is drawn as a space).
bool IsControl(char32_t c);
// Closing brackets and quotes, stops, small kana and the like: a line that must be cut inside
// a word is not cut in front of one.
bool MustNotStartLine(char32_t c);

}  // namespace plat::text
