/*
 * Checks hashing and Base64 against known answers, so that an encoder and decoder sharing one
 * mistake cannot pass. Digests are compared as lower-case hex. Base64 runs in both directions,
 * then on malformed text, which must be refused with the output left alone.
 */
#include "platform/util/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(Crypto, HmacSha256MatchesRfc4231) {
  // The 25 bytes 0x01 to 0x19.
  std::string key4;
  for (char c = 0x01; c <= 0x19; ++c) key4 += c;
  struct Case {
    std::string key, data;
    const char* mac;
  };
  // The 131-byte keys exceed SHA-256's 64-byte block, so they take the path that hashes the key
  // first.
  const Case cases[] = {
      {Repeat('\x0b', 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Repeat('\xaa', 20), Repeat('\xdd', 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {key4, Repeat('\xcd', 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {Repeat('\xaa', 131), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {Repeat('\xaa', 131),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ToHex(HmacSha256(cases[i].key, cases[i].data)), cases[i].mac) << "case " << i;
}

TEST(Crypto, Sha256OfAbc) {
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64MatchesRfc4648BothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
    // Filled beforehand to show that decoding replaces the old content; for the empty text the
    // result must be empty, not 9, 9.
    Bytes decoded{9, 9};
    ASSERT_TRUE(Base64Decode(encoded, decoded)) << encoded;
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
  }
  // Bytes that use the last two letters of the alphabet and a zero byte.
  const Bytes binary{0xfb, 0xff, 0x00, 0xbf};
  // fb ff 00 splits into the six-bit values 62, 63, 60, 0, giving "+/8A"; the lone bf gives 47, 48
  // and two padding signs.
  EXPECT_EQ(Base64Encode(binary), "+/8Avw==");
  Bytes back;
  ASSERT_TRUE(Base64Decode("+/8Avw==", back));
  EXPECT_EQ(back, binary);
}

TEST(Crypto, Base64RefusesMalformedText) {
  // Covers missing, surplus and misplaced padding, text after the padding, whitespace, and the '-'
  // of the URL alphabet.
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm-v", "Zm9v=", "Zm=v"}) {
    Bytes out{1, 2, 3};
    EXPECT_FALSE(Base64Decode(bad, out)) << bad;
    EXPECT_EQ(out, (Bytes{1, 2, 3})) << bad;
  }
}

}  // namespace
}  // namespace plat
