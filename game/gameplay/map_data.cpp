/*
 * Converts level maps to and from JSON, names their files and checks their numbers. Parsing and
 * checking are separate steps: MapFromJson does not call ProblemOfMap, so a caller that needs the
 * limits kept calls it after a successful parse.
 */
#include "game/gameplay/map_data.h"

#include <cmath>

#include "platform/util/json_record.h"

namespace tangent {

PLAT_JSON_RECORD(MapobjData, id, x, y, z, eAngleZ, scale, length, typeValue, speed, typeName)
PLAT_JSON_RECORD(MapData, mapId, mapName, endx, endy, mobjList)

std::string MapFileName(int mapId) { return "map" + std::to_string(mapId); }

std::string MapToJson(const MapData& map) { return plat::ToJson(map); }

bool MapFromJson(const std::string& text, MapData& map, std::string* error) { return plat::FromJson(text, map, error); }

std::string ProblemOfMap(const MapData& map) {
  if (map.mobjList.size() > kMaxMapObjects)
    return std::to_string(map.mobjList.size()) + " objects, more than the " + std::to_string(kMaxMapObjects) + " a level can hold";
  // The isfinite test is needed because NaN compares false with everything and would pass the
  // range test. The limit itself is allowed: 10000 and -10000 pass, 10001 does not.
  auto bad = [](float v) { return !std::isfinite(v) || std::fabs(v) > kMaxMapCoordinate; };
  if (bad(map.endx) || bad(map.endy)) return "the end line lies outside any level";
  // Stops at the first bad object and names it by its zero-based place in the list, not by its id.
  // z, typeValue and typeName are not judged here.
  for (std::size_t i = 0; i < map.mobjList.size(); ++i) {
    const MapobjData& o = map.mobjList[i];
    const std::string at = "object " + std::to_string(i) + " (" + o.typeName + ")";
    if (bad(o.x) || bad(o.y) || bad(o.eAngleZ)) return at + ": its position or angle is not a usable number";
    // Zero passes, so a record that leaves scale at its default is accepted; speed below may also
    // be negative, down to -1000.
    if (!std::isfinite(o.scale) || o.scale < 0 || o.scale > 1000) return at + ": scale " + std::to_string(o.scale) + " is not a usable size";
    if (!std::isfinite(o.speed) || std::fabs(o.speed) > 1000) return at + ": speed is not a usable number";
    if (!std::isfinite(o.length) || o.length < 0 || o.length > kMaxMapCoordinate) return at + ": length is not a usable number";
  }
  return {};
}

}  // namespace tangent
