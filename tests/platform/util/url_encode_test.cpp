/*
 * Compares two ways of escaping text: form encoding, which turns a space into a plus sign, and
 * percent encoding, which writes %20. Each needs its own decoder, because only the form decoder
 * turns a plus sign back into a space.
 */
#include "platform/util/url_encode.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(UrlEncode, FormEncodingOfReservedSpacesAndUtf8) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"AZaz09*-._", "AZaz09*-._"},
      {"a b", "a+b"},
      {"a+b=c&d", "a%2Bb%3Dc%26d"},
      {"~!'()/?#%:@", "%7E%21%27%28%29%2F%3F%23%25%3A%40"},
      {"\n\t", "%0A%09"},
      {"Tangent V1.0 \xE4\xB8\xAD\xE6\x96\x87", "Tangent+V1.0+%E4%B8%AD%E6%96%87"},  // "中文"
      {"\xC3\xA9", "%C3%A9"},                                                        // "é"
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(FormEncode(plain), encoded);
    // Reading back works because a literal plus is written as %2B and cannot be taken for a space.
    EXPECT_EQ(FormDecode(encoded), plain) << encoded;
  }
}

TEST(UrlEncode, DecodingIsLenientWithBrokenEscapesAndAcceptsLowerCaseHex) {
  const std::pair<const char*, const char*> cases[] = {
      {"%e4%b8%ad", "\xE4\xB8\xAD"}, {"100%", "100%"}, {"%4", "%4"},     {"%zz1", "%zz1"},
      {"%%41", "%A"},                {"a%2", "a%2"},   {"%41%", "A%"},   {"%2B+", "+ "},
  };
  // A percent sign without two hex digits after it stays as text: in "%%41" the first is kept and
  // %41 becomes A. The result is not decoded again, so "%2B+" gives a plus and a space.
  for (auto [encoded, plain] : cases) EXPECT_EQ(FormDecode(encoded), plain) << encoded;
}

// A query parameter is unescaped with its plus signs kept: "a+b" is the value a+b.
TEST(UrlEncode, PercentDecodingKeepsPlusSigns) {
  const std::pair<const char*, const char*> cases[] = {
      {"a+b", "a+b"}, {"a%20b", "a b"}, {"%2B", "+"}, {"%e4%b8%ad", "\xE4\xB8\xAD"}, {"100%", "100%"}, {"%zz", "%zz"},
  };
  for (auto [encoded, plain] : cases) EXPECT_EQ(PercentDecode(encoded), plain) << encoded;
  EXPECT_EQ(PercentDecode(PercentEncode("a b~c+d/\xC3\xA9")), "a b~c+d/\xC3\xA9");
}

TEST(UrlEncode, PercentEncodingKeepsTildeAndEscapesSpace) {
  // FormEncode would give %7E for the tilde.
  EXPECT_EQ(PercentEncode("a b~c+d/\xC3\xA9"), "a%20b~c%2Bd%2F%C3%A9");
}

}  // namespace
}  // namespace plat
