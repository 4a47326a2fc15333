#pragma once
// The level map: the records of one map file and their JSON form. A map file is one JSON
// object, written on one line with no spaces; the reader takes any whitespace and key order.
#include <cstdint>
#include <string>
#include <vector>

namespace tangent {

struct MapobjData {
  std::int32_t id = 0;
  float x = 0, y = 0, z = 0;  // level units; z is always written 0 and never read
  float eAngleZ = 0;          // degrees about the screen axis (boards)
  float scale = 0;            // circle: diameter class; ball: size factor of its type
  float length = 0;           // path board: length in level units
  std::int32_t typeValue = 0; // ball: its BallType
  float speed = 0;            // circle: speed class (also the orbit speed)
  std::string typeName;       // an ObjTypeName member's name, compared exactly
};

struct MapData {
  std::int32_t mapId = 0;
  std::string mapName = "未命名";
  float endx = 0, endy = 0;
  std::vector<MapobjData> mobjList;
};

// "map" + N, plain decimal.
std::string MapFileName(int mapId);

// The one-line JSON form.
std::string MapToJson(const MapData& map);
// Parses a map; false with `error` saying what is wrong. `map` is left as it was on failure.
bool MapFromJson(const std::string& text, MapData& map, std::string* error);

// What makes a parsed map unfit for play: numbers that are not finite or lie far outside
// any level, or more objects than a level can hold. Empty when it is fine.
std::string ProblemOfMap(const MapData& map);
inline constexpr std::size_t kMaxMapObjects = 2000;
inline constexpr float kMaxMapCoordinate = 10000;  // level units

}  // namespace tangent
