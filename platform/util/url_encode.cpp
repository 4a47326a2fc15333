/*
 * Works byte by byte, with no regard to UTF-8 sequences, so any byte survives a round trip. The
 * two encoders differ in the bytes they leave alone and in the space; both decoders share one
 * loop.
 */
#include "platform/util/url_encode.h"

namespace plat {
namespace {

bool IsAlphaNumeric(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Unsigned matters: a negative char would shift to a negative index. 0xE9 splits into 14 and 9,
// giving "%E9".
void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '%';
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsAlphaNumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') out += ch;
    else if (c == ' ') out += '+';
    else AppendEscaped(out, c);
  }
  return out;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') out += ch;
    else AppendEscaped(out, c);
  }
  return out;
}

namespace {

std::string Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only a literal plus is turned into a space; "%2B" still decodes to a plus.
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // The loop's own step passes the third character. Decoded bytes are not scanned again:
      // "%2541" gives "%41".
      i += 2;
    } else {
      // After a broken escape's "%", scanning resumes at the next character: "%%41" gives "%A".
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormDecode(std::string_view text) { return Decode(text, true); }
std::string PercentDecode(std::string_view text) { return Decode(text, false); }

}  // namespace plat
