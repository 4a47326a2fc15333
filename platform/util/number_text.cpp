#include "platform/util/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

#if defined(__cpp_lib_to_chars)

std::string ShortestText(double value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool ParseDouble(std::string_view text, double& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

#else

namespace {

// printf's exponent has at least two digits ("1e+05"); to_chars writes as few as it needs.
std::string TrimExponent(std::string text) {
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

}  // namespace

std::string ShortestText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  // The fewest significant digits that read back exactly, then the shorter of the plain and
  // the exponent form, the plain one on a tie, as to_chars chooses.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    if (std::strtod(buf, nullptr) != value) continue;
    std::string scientific = TrimExponent(buf);
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    int decimals = std::max(0, precision - 1 - exponent);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string plain = buf;
    return plain.size() <= scientific.size() ? plain : scientific;
  }
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

bool ParseDouble(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
  std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  std::string copy(text);
  char* end = nullptr;
  double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

#endif

}  // namespace plat
