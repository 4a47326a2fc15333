/*
 * Translates map type names to enum values and back, and checks which circle speeds and sizes are
 * allowed.
 */
#include "game/gameplay/game_config.h"

#include <array>

namespace tangent {

namespace {
// The order must follow ObjTypeName, because an index is cast straight to the enum and back.
constexpr std::array<const char*, 7> kTypeNames = {"Ball", "Circle", "Heart", "Ground", "EndLine", "BounceBoard", "PathBoard"};
}  // namespace

const char* ObjTypeNameText(ObjTypeName type) {
  auto i = static_cast<std::size_t>(type);
  return i < kTypeNames.size() ? kTypeNames[i] : "?";
}

// The match is exact, so "circle" gives nullopt and LoadGameElements skips that record.
std::optional<ObjTypeName> ParseObjTypeName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (name == kTypeNames[i]) return static_cast<ObjTypeName>(i);
  return std::nullopt;
}

bool IsCircleSpeed(int value) { return value >= 4 && value <= 10; }

// A fixed set, not a range: 16 and 20 pass, 18 doesn't.
bool IsCircleSize(int value) {
  switch (value) {
    case 4: case 6: case 8: case 10: case 12: case 14: case 16: case 20: case 25: case 30: return true;
    default: return false;
  }
}

const char* BallTypeName(BallType type) {
  switch (type) {
    case BallType::RED: return "RED";
    case BallType::YELLOW: return "YELLOW";
    case BallType::GREEN: return "GREEN";
  }
  return "?";
}

}  // namespace tangent
