#pragma once
// Reads a code-text file: an XML document whose root holds one element per entry, the source
// text in the attribute "original" (absent: the empty text) and the translation as the
// element's text. Element names are free.
//
// A document that is not well-formed, a root child that is not an element, an entry without
// text, or two entries with the same "original" is refused with the line of the fault. The
// entries before a structural fault are kept in `entries` (a document that is not well-formed
// keeps none), so the caller can use what was sound.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tangent {

struct CodeTextResult {
  std::vector<std::pair<std::string, std::string>> entries;  // (original, translation), document order
  bool ok = false;
  int line = 0;        // 1-based line of the fault
  std::string error;   // what is wrong there
};

CodeTextResult ReadCodeText(std::string_view xml);

}  // namespace tangent
