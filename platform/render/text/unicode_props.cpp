#include "platform/render/text/unicode_props.h"

#include <algorithm>
#include <array>

namespace plat::text {

std::vector<CodePoint> DecodeUtf8(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    int length = 0;
    char32_t c = 0, minimum = 0;
    if (b < 0x80) { length = 1; c = b; }
    else if ((b & 0xE0) == 0xC0) { length = 2; c = b & 0x1F; minimum = 0x80; }
    else if ((b & 0xF0) == 0xE0) { length = 3; c = b & 0x0F; minimum = 0x800; }
    else if ((b & 0xF8) == 0xF0) { length = 4; c = b & 0x07; minimum = 0x10000; }
    bool ok = length > 0 && i + length <= n;
    for (int k = 1; ok && k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back({kReplacementChar, static_cast<std::uint32_t>(i), 1});
      ++i;
      continue;
    }
    out.push_back({c, static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(length)});
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

struct ScriptRange {
  char32_t first, last;
  Script script;
};

// Sorted, non-overlapping. Code points below U+0250 that are not letters are Common.
constexpr std::array kScriptRanges{
    ScriptRange{0x0041, 0x005A, Script::Latin},   ScriptRange{0x0061, 0x007A, Script::Latin},
    ScriptRange{0x00AA, 0x00AA, Script::Latin},   ScriptRange{0x00BA, 0x00BA, Script::Latin},
    ScriptRange{0x00C0, 0x00D6, Script::Latin},   ScriptRange{0x00D8, 0x00F6, Script::Latin},
    ScriptRange{0x00F8, 0x02AF, Script::Latin},   ScriptRange{0x02B0, 0x02FF, Script::Common},
    ScriptRange{0x0300, 0x036F, Script::Inherited}, ScriptRange{0x0370, 0x03FF, Script::Greek},
    ScriptRange{0x0400, 0x052F, Script::Cyrillic}, ScriptRange{0x0590, 0x05FF, Script::Hebrew},
    ScriptRange{0x0600, 0x06FF, Script::Arabic},  ScriptRange{0x0750, 0x077F, Script::Arabic},
    ScriptRange{0x0870, 0x08FF, Script::Arabic},  ScriptRange{0x0900, 0x097F, Script::Devanagari},
    ScriptRange{0x0E00, 0x0E7F, Script::Thai},    ScriptRange{0x1100, 0x11FF, Script::Hangul},
    ScriptRange{0x1AB0, 0x1AFF, Script::Inherited}, ScriptRange{0x1C80, 0x1C8F, Script::Cyrillic},
    ScriptRange{0x1D00, 0x1DBF, Script::Latin},   ScriptRange{0x1DC0, 0x1DFF, Script::Inherited},
    ScriptRange{0x1E00, 0x1EFF, Script::Latin},   ScriptRange{0x1F00, 0x1FFF, Script::Greek},
    ScriptRange{0x200C, 0x200D, Script::Inherited}, ScriptRange{0x20D0, 0x20FF, Script::Inherited},
    ScriptRange{0x2C60, 0x2C7F, Script::Latin},   ScriptRange{0x2DE0, 0x2DFF, Script::Cyrillic},
    ScriptRange{0x2E80, 0x2FDF, Script::Han},     ScriptRange{0x3005, 0x3007, Script::Han},
    ScriptRange{0x3021, 0x3029, Script::Han},     ScriptRange{0x302A, 0x302F, Script::Inherited},
    ScriptRange{0x3031, 0x3035, Script::Han},     ScriptRange{0x3038, 0x303B, Script::Han},
    ScriptRange{0x3041, 0x3098, Script::Han},     ScriptRange{0x3099, 0x309A, Script::Inherited},
    ScriptRange{0x309B, 0x30FF, Script::Han},     ScriptRange{0x3100, 0x312F, Script::Han},
    ScriptRange{0x3130, 0x318F, Script::Hangul},  ScriptRange{0x3190, 0x31FF, Script::Han},
    ScriptRange{0x3200, 0x33FF, Script::Han},     ScriptRange{0x3400, 0x4DBF, Script::Han},
    ScriptRange{0x4E00, 0x9FFF, Script::Han},     ScriptRange{0xA640, 0xA69F, Script::Cyrillic},
    ScriptRange{0xA720, 0xA7FF, Script::Latin},   ScriptRange{0xA8E0, 0xA8FF, Script::Devanagari},
    ScriptRange{0xA960, 0xA97F, Script::Hangul},  ScriptRange{0xAB30, 0xAB6F, Script::Latin},
    ScriptRange{0xAC00, 0xD7FF, Script::Hangul},  ScriptRange{0xF900, 0xFAFF, Script::Han},
    ScriptRange{0xFB00, 0xFB06, Script::Latin},   ScriptRange{0xFB1D, 0xFB4F, Script::Hebrew},
    ScriptRange{0xFB50, 0xFDFF, Script::Arabic},  ScriptRange{0xFE00, 0xFE0F, Script::Inherited},
    ScriptRange{0xFE20, 0xFE2F, Script::Inherited}, ScriptRange{0xFE70, 0xFEFE, Script::Arabic},
    ScriptRange{0xFF21, 0xFF3A, Script::Latin},   ScriptRange{0xFF41, 0xFF5A, Script::Latin},
    ScriptRange{0xFF66, 0xFF9F, Script::Han},     ScriptRange{0xFFA0, 0xFFDC, Script::Hangul},
    ScriptRange{0x20000, 0x3FFFF, Script::Han},   ScriptRange{0xE0100, 0xE01EF, Script::Inherited},
};

// Blocks of symbols and punctuation that belong to no script.
bool IsCommonBlock(char32_t c) {
  return c < 0x0250 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFE10 && c <= 0xFE6F) || c == 0xFEFF || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0xFFF0 ||
         (c >= 0x1F000 && c <= 0x1FBFF);
}

template <std::size_t N>
bool InRanges(const std::array<std::pair<char32_t, char32_t>, N>& ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t v, const auto& r) { return v < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->second;
}

using Ranges = std::pair<char32_t, char32_t>;

// Combining marks of the right-to-left, Thai and Devanagari blocks (their script is the
// block's, but they attach to the character before them).
constexpr std::array kBlockMarks{
    Ranges{0x0591, 0x05BD}, Ranges{0x05BF, 0x05BF}, Ranges{0x05C1, 0x05C2}, Ranges{0x05C4, 0x05C5},
    Ranges{0x05C7, 0x05C7}, Ranges{0x0610, 0x061A}, Ranges{0x064B, 0x065F}, Ranges{0x0670, 0x0670},
    Ranges{0x06D6, 0x06DC}, Ranges{0x06DF, 0x06E4}, Ranges{0x06E7, 0x06E8}, Ranges{0x06EA, 0x06ED},
    Ranges{0x08D3, 0x08FF}, Ranges{0x0900, 0x0903}, Ranges{0x093A, 0x093C}, Ranges{0x093E, 0x094F},
    Ranges{0x0951, 0x0957}, Ranges{0x0962, 0x0963}, Ranges{0x0E31, 0x0E31}, Ranges{0x0E34, 0x0E3A},
    Ranges{0x0E47, 0x0E4E}, Ranges{0x1160, 0x11FF},
};

// Characters that must not begin a line: closing brackets, stops, small kana, the long vowel
// mark, iteration marks.
constexpr std::array kNoBreakBefore{
    Ranges{0x0021, 0x0021}, Ranges{0x0025, 0x0025}, Ranges{0x0029, 0x0029}, Ranges{0x002C, 0x002C},
    Ranges{0x002E, 0x002E}, Ranges{0x003A, 0x003B}, Ranges{0x003F, 0x003F}, Ranges{0x005D, 0x005D},
    Ranges{0x007D, 0x007D}, Ranges{0x00BB, 0x00BB}, Ranges{0x2019, 0x2019}, Ranges{0x201D, 0x201D},
    Ranges{0x2026, 0x2026}, Ranges{0x203A, 0x203A}, Ranges{0x203C, 0x203C}, Ranges{0x3001, 0x3002},
    Ranges{0x3005, 0x3005}, Ranges{0x3009, 0x3009}, Ranges{0x300B, 0x300B}, Ranges{0x300D, 0x300D},
    Ranges{0x300F, 0x300F}, Ranges{0x3011, 0x3011}, Ranges{0x3015, 0x3015}, Ranges{0x3017, 0x3017},
    Ranges{0x3019, 0x3019}, Ranges{0x301B, 0x301B}, Ranges{0x3041, 0x3041}, Ranges{0x3043, 0x3043},
    Ranges{0x3045, 0x3045}, Ranges{0x3047, 0x3047}, Ranges{0x3049, 0x3049}, Ranges{0x3063, 0x3063},
    Ranges{0x3083, 0x3083}, Ranges{0x3085, 0x3085}, Ranges{0x3087, 0x3087}, Ranges{0x308E, 0x308E},
    Ranges{0x309D, 0x309E}, Ranges{0x30A1, 0x30A1}, Ranges{0x30A3, 0x30A3}, Ranges{0x30A5, 0x30A5},
    Ranges{0x30A7, 0x30A7}, Ranges{0x30A9, 0x30A9}, Ranges{0x30C3, 0x30C3}, Ranges{0x30E3, 0x30E3},
    Ranges{0x30E5, 0x30E5}, Ranges{0x30E7, 0x30E7}, Ranges{0x30EE, 0x30EE}, Ranges{0x30F5, 0x30F6},
    Ranges{0x30FB, 0x30FE}, Ranges{0xFF01, 0xFF01}, Ranges{0xFF05, 0xFF05}, Ranges{0xFF09, 0xFF09},
    Ranges{0xFF0C, 0xFF0C}, Ranges{0xFF0E, 0xFF0E}, Ranges{0xFF1A, 0xFF1B}, Ranges{0xFF1F, 0xFF1F},
    Ranges{0xFF3D, 0xFF3D}, Ranges{0xFF5D, 0xFF5D}, Ranges{0xFF61, 0xFF61}, Ranges{0xFF63, 0xFF64},
};

// Characters that must not end a line: opening brackets and quotes.
constexpr std::array kNoBreakAfter{
    Ranges{0x0028, 0x0028}, Ranges{0x005B, 0x005B}, Ranges{0x007B, 0x007B}, Ranges{0x00AB, 0x00AB},
    Ranges{0x2018, 0x2018}, Ranges{0x201C, 0x201C}, Ranges{0x2039, 0x2039}, Ranges{0x3008, 0x3008},
    Ranges{0x300A, 0x300A}, Ranges{0x300C, 0x300C}, Ranges{0x300E, 0x300E}, Ranges{0x3010, 0x3010},
    Ranges{0x3014, 0x3014}, Ranges{0x3016, 0x3016}, Ranges{0x3018, 0x3018}, Ranges{0x301A, 0x301A},
    Ranges{0xFF08, 0xFF08}, Ranges{0xFF3B, 0xFF3B}, Ranges{0xFF5B, 0xFF5B}, Ranges{0xFF62, 0xFF62},
};

bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
// Thai characters that continue the cluster before them: following vowels, marks, the
// repetition mark.
bool ContinuesThaiCluster(char32_t c) {
  return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46 || ExtendsCluster(c);
}

// Scripts written without spaces between words, where a line may break between characters.
bool BreaksAnywhere(char32_t c) {
  if (ScriptOf(c) == Script::Han) return true;
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF60);  // CJK punctuation, full width
}

}  // namespace

Script ScriptOf(char32_t c) {
  auto it = std::upper_bound(kScriptRanges.begin(), kScriptRanges.end(), c,
                             [](char32_t v, const ScriptRange& r) { return v < r.first; });
  if (it != kScriptRanges.begin()) {
    const ScriptRange& r = *std::prev(it);
    if (c <= r.last) return r.script;
  }
  return IsCommonBlock(c) ? Script::Common : Script::Other;
}

const char* ScriptTag(Script script) {
  switch (script) {
    case Script::Common: return "Zyyy";
    case Script::Inherited: return "Zinh";
    case Script::Latin: return "Latn";
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Devanagari: return "Deva";
    case Script::Han: return "Hani";
    case Script::Hangul: return "Hang";
    case Script::Other: return "Zzzz";
  }
  return "Zzzz";
}

bool ExtendsCluster(char32_t c) {
  return ScriptOf(c) == Script::Inherited || InRanges(kBlockMarks, c);
}

BidiClass BidiClassOf(char32_t c) {
  if (c >= '0' && c <= '9') return BidiClass::EN;
  if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return BidiClass::EN;
  if (c == 0x200E) return BidiClass::L;  // left-to-right mark
  if (c == 0x200F) return BidiClass::R;  // right-to-left mark
  if (ExtendsCluster(c)) return BidiClass::NSM;
  switch (ScriptOf(c)) {
    case Script::Hebrew:
    case Script::Arabic: return BidiClass::R;
    case Script::Common: return BidiClass::N;
    default: return BidiClass::L;
  }
}

bool IsClusterBoundary(char32_t previous, char32_t next) {
  if (ExtendsCluster(next)) return false;
  if (ScriptOf(previous) == Script::Thai && ScriptOf(next) == Script::Thai)
    return !IsThaiLeadingVowel(previous) && !ContinuesThaiCluster(next);
  return true;
}

bool IsDefaultIgnorable(char32_t c) {
  return c == 0x00AD || c == 0x034F || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool IsLineSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool MayBreakBetween(char32_t previous, char32_t next) {
  if (IsLineSpace(next) || ExtendsCluster(next)) return false;
  if (InRanges(kNoBreakAfter, previous) || InRanges(kNoBreakBefore, next)) return false;
  if (IsLineSpace(previous)) return true;
  if (previous == '-' || previous == 0x2010) return ScriptOf(next) != Script::Common;
  if (BreaksAnywhere(previous) || BreaksAnywhere(next)) return true;
  if (ScriptOf(previous) == Script::Thai && ScriptOf(next) == Script::Thai)
    return !IsThaiLeadingVowel(previous) && !ContinuesThaiCluster(next);
  return false;
}

}  // namespace plat::text
