// Feeds arbitrary text to the bracket-tag parser and the rich-text reader. Both must end
// without crashing; text without brackets must come out as itself (escaped), and every run
// the reader produces must be text, a line break or a picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/rich_text.h"
#include "platform/ui/ubb_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::ui::UBBParser parser;
  static bool once = [] {
    parser.handlers["br"] = [](const std::string& tag, bool end, const std::string&) { return end ? std::string() : "<" + tag + ">"; };
    return true;
  }();
  (void)once;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string elements = parser.Parse(text);
  if (text.find('[') == std::string_view::npos && elements != plat::ui::EscapeRichText(text)) std::abort();
  plat::ui::TextFormat base;
  for (const auto& run : plat::ui::ParseRichText(elements, base)) {
    int kinds = !run.text.empty() + run.lineBreak + !run.image.empty();
    if (kinds != 1) std::abort();
    if (run.format.style.size < 1 || run.format.style.size > 1000) std::abort();
  }
  plat::ui::ParseRichText(text, base);  // the reader also takes raw input
  return 0;
}
