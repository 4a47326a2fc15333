#pragma once
// String tables: one text per language that translates the texts of all packages, by item and
// element (format in PACKAGE_FORMAT.md). Components built after SetStringsSource show the
// translated texts; a text with no entry keeps its package text.
#include <string>
#include <string_view>

namespace plat::ui::StringTable {

// Replaces the table; false (and an error naming the reason) for malformed text, which keeps
// the previous table.
bool SetStringsSource(std::string_view xml, std::string* error = nullptr);
void Clear();
// The translation of element `elementId` of the component `itemUrl`, or null.
const std::string* Find(const std::string& itemUrl, const std::string& elementId);
int size();
// The translations a string-table text gives (as SetStringsSource reads it), one per line in
// document order; empty for malformed text. For a look at what a language shows, without
// touching the table.
std::string TextsOf(std::string_view xml);

}  // namespace plat::ui::StringTable
