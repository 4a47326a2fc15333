/*
 * Reads translation entries with pugixml, walking the root's children in document order and
 * stopping at the first fault. Fail marks the result with a message and a line, which LineAt works
 * out from the byte offset; entries gathered so far travel along in the same result.
 */
#include "game/localisation/code_text_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace tangent {

namespace {

// The line of the first character at or after `offset` that is not blank (a text node starts
// with the line break before it).
int LineAt(std::string_view text, std::ptrdiff_t offset) {
  if (offset < 0) return 1;
  while (offset < static_cast<std::ptrdiff_t>(text.size()) && std::isspace(static_cast<unsigned char>(text[offset]))) ++offset;
  auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

CodeTextResult Fail(CodeTextResult r, std::string_view xml, std::ptrdiff_t offset, std::string error) {
  r.ok = false;
  r.line = LineAt(xml, offset);
  r.error = std::move(error);
  return r;
}

}  // namespace

CodeTextResult ReadCodeText(std::string_view xml) {
  CodeTextResult r;
  pugi::xml_document doc;
  // parse_default drops comments and whitespace-only text, so neither trips the element check
  // below; stray words between entries do.
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return Fail(std::move(r), xml, parsed.offset, std::string("not well-formed XML: ") + parsed.description());
  pugi::xml_node root = doc.document_element();
  if (!root) return Fail(std::move(r), xml, 0, "no root element");
  std::set<std::string> seen;
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element)
      return Fail(std::move(r), xml, entry.offset_debug(), "the root holds something other than an entry element");
    // A missing attribute reads as the empty text, so two entries without one count as duplicates.
    std::string original = entry.attribute("original").as_string();
    pugi::xml_node text = entry.first_child();
    // Exactly one child is accepted, plain text or CDATA, and it must not be empty. Text followed
    // by a nested element or a CDATA section is refused.
    if (!text || (text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata) || text.next_sibling() ||
        !*text.value())
      return Fail(std::move(r), xml, entry.offset_debug(), "the entry \"" + original + "\" has no text");
    if (!seen.insert(original).second)
      return Fail(std::move(r), xml, entry.offset_debug(), "a second entry for \"" + original + "\"");
    // The move must come after the insert above, which copies the key, and after the error message
    // that quotes it.
    r.entries.emplace_back(std::move(original), text.value());
  }
  r.ok = true;
  return r;
}

}  // namespace tangent
