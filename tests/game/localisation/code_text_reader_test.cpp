/*
 * Checks how ReadCodeText turns a language's XML into pairs of original and translated text. A
 * good document gives its entries in order, and the element names do not matter. A faulty one
 * gives ok = false, a message, the line of the fault and the entries read before it. The faults
 * are a table of cases run through one parameterised test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/localisation/code_text_reader.h"

namespace tangent {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(CodeTextReader, ReadsEntriesInDocumentOrderWhateverTheirNames) {
  CodeTextResult r = ReadCodeText(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n  <t original=\"You Win!\">Gewonnen!</t>\n"
      "  <!-- a translator's note -->\n  <entry original=\"跳过\">Überspringen</entry>\n  <x>no key</x>\n</texts>\n");
  ASSERT_TRUE(r.ok) << r.error;
  // An element without the original attribute is no fault: it is kept with an empty key.
  EXPECT_EQ(r.entries, (Entries{{"You Win!", "Gewonnen!"}, {"跳过", "Überspringen"}, {"", "no key"}}));
}

struct BadCase {
  const char* what;
  const char* xml;
  int line;
  // What must survive the fault. XML that is not well-formed keeps nothing, even from good lines
  // above, because parsing fails before entries are read.
  Entries kept;
};

// GoogleTest finds this by name and prints the case's title instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadCodeText : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCodeText, IsRefusedAtItsLineKeepingTheEntriesBefore) {
  CodeTextResult r = ReadCodeText(GetParam().xml);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, GetParam().line) << r.error;
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(r.entries, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadCodeText,
    ::testing::Values(
        BadCase{"not well-formed", "<r>\n<e original=\"a\">A</e>\n<e original=\"b\">B</f>\n</r>", 3, {}},
        BadCase{"text under the root", "<r>\n<e original=\"a\">A</e>\nstray\n<e original=\"b\">B</e>\n</r>", 3,
                {{"a", "A"}}},
        BadCase{"an entry without text", "<r>\n<e original=\"a\">A</e>\n<e original=\"b\"/>\n</r>", 3, {{"a", "A"}}},
        BadCase{"an entry holding an element", "<r>\n<e original=\"a\"><b>A</b></e>\n</r>", 2, {}},
        BadCase{"the same original twice", "<r>\n<e original=\"a\">A</e>\n<e original=\"a\">B</e>\n</r>", 3,
                {{"a", "A"}}},
        BadCase{"no root", "", 1, {}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "no root" becomes "no_root".
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
}  // namespace tangent
