/*
 * Turns UTF-8 into code points that keep their byte offsets, writes code points back as UTF-8, and
 * answers per-character questions, mostly from ICU's property data. The functions share no state.
 * LettersOf runs both directions in turn: it decodes a text, filters it by general category and
 * encodes what is left.
 */
#include "platform/render/text/unicode_props.h"

#include <unicode/uchar.h>

namespace plat::text {

std::vector<CodePoint> DecodeUtf8(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    // Stays 0 for a stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up, which marks
    // the byte malformed.
    int length = 0;
    char32_t c = 0, minimum = 0;
    if (b < 0x80) { length = 1; c = b; }
    else if ((b & 0xE0) == 0xC0) { length = 2; c = b & 0x1F; minimum = 0x80; }
    else if ((b & 0xF0) == 0xE0) { length = 3; c = b & 0x0F; minimum = 0x800; }
    else if ((b & 0xF8) == 0xF0) { length = 4; c = b & 0x07; minimum = 0x10000; }
    // Tested before any continuation byte is read, so a sequence cut off by the end of the input
    // is rejected without reading past it.
    bool ok = length > 0 && i + length <= n;
    for (int k = 1; ok && k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    // Only one byte is consumed, so a valid character right after a broken lead survives; C0 80
    // yields two replacement characters.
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
    // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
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

Script ScriptOf(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return U_SUCCESS(status) ? script : USCRIPT_UNKNOWN;
}

const char* ScriptTag(Script script) {
  const char* tag = uscript_getShortName(script);
  return tag ? tag : "Zzzz";
}

bool IsDefaultIgnorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The no-break space U+00A0 is not counted here.
bool IsLineSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool MustNotStartLine(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER: return true;
    default: return false;
  }
}

std::string LettersOf(std::string_view utf8) {
  std::string out;
  std::u32string seen;
  for (const CodePoint& c : DecodeUtf8(utf8)) {
    if ((U_GET_GC_MASK(static_cast<UChar32>(c.value)) & (U_GC_L_MASK | U_GC_M_MASK)) == 0) continue;
    // Compares code points, so case matters: "Anna 1" gives "Ana".
    if (seen.find(c.value) != std::u32string::npos) continue;
    seen.push_back(c.value);
    AppendUtf8(out, c.value);
  }
  return out;
}

}  // namespace plat::text
