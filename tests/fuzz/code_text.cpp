// Feeds arbitrary text to the code-text reader. It must end without crashing; a refusal names
// a line inside the text, an accepted file has no two entries with the same source, and what
// a refusal keeps also has no repeated source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "game/localisation/code_text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tangent::CodeTextResult r = tangent::ReadCodeText(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (!r.ok && (r.line < 1 || static_cast<std::size_t>(r.line) > lines || r.error.empty())) std::abort();
  std::set<std::string> seen;
  for (const auto& [original, translation] : r.entries)
    if (!seen.insert(original).second || translation.empty()) std::abort();
  return 0;
}
