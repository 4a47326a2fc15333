// Feeds arbitrary bytes to the record reader. Whatever the input, reading must end in a record
// or an error message, and a record that was read must write out and read back unchanged.
#include "platform/util/json_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind : std::int8_t { A = 0, B = 1 };

struct Item {
  int id = 0;
  float x = 0, y = 0;
  std::uint8_t small = 0;
  std::int64_t wide = 0;
  Kind kind = Kind::A;
  bool operator==(const Item&) const = default;
};
PLAT_JSON_RECORD(Item, id, x, y, small, wide, kind)

struct Document {
  std::string name;
  std::uint32_t stamp = 0;
  bool flag = false;
  double ratio = 0;
  std::vector<Item> items;
  std::vector<std::vector<int>> grid;
  std::map<std::string, Item> named;
  bool operator==(const Document&) const = default;
};
PLAT_JSON_RECORD(Document, name, stamp, flag, ratio, items, grid, named)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Document doc;
  std::string error;
  if (!plat::FromJson(text, doc, &error)) {
    if (error.empty()) std::abort();  // every refusal must say why
    return 0;
  }
  Document again;
  if (!plat::FromJson(plat::ToJson(doc), again, &error) || !(again == doc)) std::abort();
  return 0;
}
