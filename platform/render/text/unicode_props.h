#pragma once
// The few Unicode properties text layout needs, from compact range tables: which writing
// system a code point belongs to (to pick a font and tell the shaper), its bidirectional
// class (to order right-to-left runs) and whether a line may break next to it. The tables
// cover the scripts our interface languages use plus the common symbol blocks; anything else
// is "Other" and still gets a font through glyph coverage.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

enum class Script {
  Common,     // spaces, punctuation, digits, symbols: take the script of their neighbours
  Inherited,  // combining marks: take the script of the character they sit on
  Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Devanagari,
  Han,        // ideographs, kana and bopomofo: one font family covers them all
  Hangul,
  Other,
};
Script ScriptOf(char32_t c);
// Four-letter ISO 15924 tag the shaper expects, case as given ("Arab", not "arab").
const char* ScriptTag(Script script);

enum class BidiClass {
  L,    // strong left-to-right
  R,    // strong right-to-left (Hebrew, Arabic letters)
  EN,   // digits, European or Arabic-Indic
  N,    // neutral: spaces, punctuation, symbols
  NSM,  // non-spacing mark: takes the class of the character before it
};
BidiClass BidiClassOf(char32_t c);

// Marks and joiners that belong to the cluster before them: never split from it.
bool ExtendsCluster(char32_t c);
// Whether a user-perceived character ends between `previous` and `next` (a line that must
// be cut inside a word is cut only there).
bool IsClusterBoundary(char32_t previous, char32_t next);
// Invisible format characters (joiners, direction marks, variation selectors): they need no
// glyph, so a font that lacks them is not a missing glyph.
bool IsDefaultIgnorable(char32_t c);
bool IsLineSpace(char32_t c);
// Control characters are not drawn (a tab is drawn as a space).
bool IsControl(char32_t c);

// Whether a line may start at `next` when it follows `previous`, apart from spaces
// (ideographs and kana break anywhere, Thai between clusters, with the usual rules that keep
// closing punctuation off the start of a line and opening punctuation off its end).
bool MayBreakBetween(char32_t previous, char32_t next);

}  // namespace plat::text
