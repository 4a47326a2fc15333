#pragma once
// What one child of the level root is saved as. The map writer and the inspector's record view
// both read it, so what the inspector shows is what saving writes.
#include <optional>

#include "game/gameplay/map_data.h"

namespace plat {
class GameObject;
}

namespace tangent {

// The map record of `child` numbered `id` (the ball's record keeps 0 whatever its number), or
// nothing for a child the map does not keep (effects, the end line, the editor's trash).
// Circles are read without touching the record they were loaded from.
std::optional<MapobjData> LevelRecordOf(plat::GameObject& child, int id);

}  // namespace tangent
