#pragma once
// XML documents (language files, UI packages) through pugixml, with parse errors that say what
// went wrong and where. This header pulls in pugixml: include it only where XML is read.
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace plat {

// Line and column (both from 1) of a byte offset in a text.
struct TextPosition {
  int line = 1;
  int column = 1;
};
inline TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
  TextPosition at;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

// Parses text into doc. On failure returns false and, if error is given, sets it to e.g.
// "Start-end tags mismatch at line 3, column 7 (byte 41)".
inline bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string* error,
                     unsigned options = pugi::parse_default) {
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
  if (result) return true;
  if (error) {
    auto offset = static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset);
    TextPosition at = PositionOfOffset(text, offset);
    *error = std::string(result.description()) + " at line " + std::to_string(at.line) + ", column " +
             std::to_string(at.column) + " (byte " + std::to_string(offset) + ")";
  }
  return false;
}

}  // namespace plat
