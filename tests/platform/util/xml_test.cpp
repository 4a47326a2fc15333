/*
 * Parses XML text into a pugixml document and checks that failures give the reason and the place.
 */
#include "platform/util/xml.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

TEST(Xml, ParsesADocument) {
  pugi::xml_document doc;
  std::string error;
  ASSERT_TRUE(ParseXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><item original=\"a\">b</item></root>", doc,
                       &error))
      << error;
  // A missing node or attribute gives an empty value in pugixml, so a wrong tree fails the
  // comparison instead of crashing.
  EXPECT_STREQ(doc.child("root").child("item").attribute("original").value(), "a");
  EXPECT_STREQ(doc.child("root").child("item").text().get(), "b");
}

TEST(Xml, ErrorsSayWhatAndWhere) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Lines and columns count from 1, bytes from 0: the third line starts at byte 16, so column 5,
  // the "i" of the wrong end tag, is byte 20.
  const Case cases[] = {
      {"<root>\n  <item>\n  </itm>\n</root>", "Start-end tags mismatch at line 3, column 5 (byte 20)"},
      {"", "No document element found at line 1, column 1 (byte 0)"},
      {"<root>\n<a x=1/>", "at line 2, column 6 (byte 12)"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(ParseXml(c.text, doc, &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace plat
