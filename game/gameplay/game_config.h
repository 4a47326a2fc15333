#pragma once
// The numbers and kinds that the gameplay code and the map format share. Every value here is
// fixed at build time; the behaviour that uses each one lives with the class named beside it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tangent {

// Static integer settings of a run.
struct GameConfig {
  static constexpr int MIN_LOOP_STAGE = 6;      // first map of the loop after the last map
  static constexpr int MAX_LOOP_STAGE = 18;     // last map
  static constexpr int BALL_DEFAULT_LIFES = 3;  // lives at the start of every attempt
  static constexpr int REWAD_ADD_LIFE = 3;      // lives a revive adds
};

// Named float constants; sizes in world units, times in seconds.
struct ConfigVal {
  static constexpr float OBJ_SCALE_RATE = 0.05f;      // world size per map unit of size
  static constexpr float SPEED_RATE = 0.005f;         // line speed per speed class, per 1/30 s
  static constexpr float GRAVITY_VAL = -0.8f;         // downward pull while gravity is on
  static constexpr float STABLE_FRAME = 30;           // frame rate the motion is tuned for
  static constexpr float BOUNCE_BOARD_WIDTH = 0.3f;   // spacing of drawn bounce boards
  static constexpr float AUTO_LOSE_TIME = 10;         // seconds of free flight that cost a life
};

// Kinds of level object: their names are both object tags and map type names.
enum class ObjTypeName : std::int32_t { Ball = 0, Circle = 1, Heart = 2, Ground = 3, EndLine = 4, BounceBoard = 5, PathBoard = 6 };
const char* ObjTypeNameText(ObjTypeName type);
// Exact, case-sensitive match of a map record's type name; empty for any other text.
std::optional<ObjTypeName> ParseObjTypeName(std::string_view name);

enum class CircleSpeed : std::int32_t { SPEED4 = 4, SPEED5 = 5, SPEED6 = 6, SPEED7 = 7, SPEED8 = 8, SPEED9 = 9, SPEED10 = 10 };
enum class CircleSize : std::int32_t {
  DIAMETER4 = 4, DIAMETER6 = 6, DIAMETER8 = 8, DIAMETER10 = 10, DIAMETER12 = 12,
  DIAMETER14 = 14, DIAMETER16 = 16, DIAMETER20 = 20, DIAMETER25 = 25, DIAMETER30 = 30,
};
bool IsCircleSpeed(int value);
bool IsCircleSize(int value);

enum class BallType : std::int32_t { RED = 1, YELLOW = 2, GREEN = 3 };
const char* BallTypeName(BallType type);

}  // namespace tangent
