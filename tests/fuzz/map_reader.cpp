// Feeds arbitrary bytes to the map reader. Whatever the input, reading ends in a map or an
// error message; a map that was read is judged playable or not without failing, and one that
// was read writes out and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/gameplay/map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tangent::MapData map;
  std::string error;
  if (!tangent::MapFromJson(text, map, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  (void)tangent::ProblemOfMap(map);
  const std::string once = tangent::MapToJson(map);
  tangent::MapData back;
  if (!tangent::MapFromJson(once, back, &error) || tangent::MapToJson(back) != once) std::abort();
  return 0;
}
