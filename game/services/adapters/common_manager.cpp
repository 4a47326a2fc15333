/*
 * Turns a comma-separated string into entries of the ignore set; repeated calls add to it, and
 * duplicates collapse.
 */
#include "game/services/adapters/common_manager.h"

namespace tangent::ThirdInnerSdk {

void CommonManager::SetIgnoreEvent(const std::string& ignoreStr) {
  std::size_t start = 0;
  // For "a, b" (size 4) start goes 0, 2, 5: the pieces are "a" and " b", trimmed to "b", and 5
  // ends the loop.
  while (start <= ignoreStr.size()) {
    std::size_t end = ignoreStr.find(',', start);
    if (end == std::string::npos) end = ignoreStr.size();
    std::string piece = ignoreStr.substr(start, end - start);
    std::size_t first = piece.find_first_not_of(" \t");
    std::size_t last = piece.find_last_not_of(" \t");
    if (first != std::string::npos) _ignoreEventDict.insert(piece.substr(first, last - first + 1));
    start = end + 1;
  }
}

}  // namespace tangent::ThirdInnerSdk
