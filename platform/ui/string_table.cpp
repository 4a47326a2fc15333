/*
 * Keeps the translated texts in the running kit's string map, so they end with that kit. Loading
 * parses the XML into a separate map and swaps it in only when every entry is usable; lookups then
 * read the live map.
 */
#include "platform/ui/string_table.h"

#include <map>

#include "platform/core/log.h"
#include "platform/ui/ui_kit.h"
#include "platform/util/xml.h"

namespace plat::ui::StringTable {
namespace {
std::map<std::string, std::string>& Table() { return UIKit::Get().strings; }
std::string Key(const std::string& item, const std::string& element) { return item + "#" + element; }
}  // namespace

bool SetStringsSource(std::string_view xml, std::string* error) {
  pugi::xml_document doc;
  std::string why;
  if (!ParseXml(xml, doc, &why)) {
  } else if (!doc.child("strings")) {
    why = "root element must be <strings>";
  } else {
    std::map<std::string, std::string> next;
    for (pugi::xml_node s : doc.child("strings").children("string")) {
      std::string item = s.attribute("item").as_string(), element = s.attribute("element").as_string();
      if (item.empty() || element.empty()) {
        why = "a <string> needs item and element";
        break;
      }
      // A repeated item and element pair overwrites the earlier text, so the last one wins.
      next[Key(item, element)] = s.text().as_string();
    }
    if (why.empty()) {
      Table() = std::move(next);
      return true;
    }
  }
  Log::Error("@StringTable can't read strings: " + why);
  if (error) *error = why;
  return false;
}

void Clear() { Table().clear(); }

// The pointer refers into the table, so it must not be kept across Clear or a successful
// SetStringsSource.
const std::string* Find(const std::string& itemUrl, const std::string& elementId) {
  auto it = Table().find(Key(itemUrl, elementId));
  return it == Table().end() ? nullptr : &it->second;
}

int size() { return static_cast<int>(Table().size()); }

std::string TextsOf(std::string_view xml) {
  pugi::xml_document doc;
  std::string texts;
  if (!ParseXml(xml, doc, nullptr)) return texts;
  // Without a <strings> root, pugixml yields a null node with no children, so the result stays
  // empty.
  for (pugi::xml_node s : doc.child("strings").children("string")) texts.append(s.text().as_string()).push_back('\n');
  return texts;
}

}  // namespace plat::ui::StringTable
