#pragma once
// The data an Animator plays: named states of sprite frames and key tracks, parameters
// (triggers and bools), and transitions between states. Built in code or read from a JSON
// text, usually a packaged "Anim/<name>" resource:
//
//   {
//     "parameters": {"hit": "trigger", "open": "bool"},
//     "sprites": ["Sprites/board_0", "Sprites/board_1"],   // optional: frames may index it
//     "pixelsPerUnit": 100,                                // optional, for the frame sprites
//     "defaultState": "idle",                              // optional: else the first state
//     "states": [
//       {"name": "idle", "frames": [0, 1], "fps": 8, "loop": true},
//       {"name": "hit", "frames": ["Sprites/board_hit"], "loop": false, "length": 0.3,
//        "scale": [[0, 1, 1], [0.1, 1.2, 0.8], [0.3, 1, 1]],     // [seconds, x, y(, z)]
//        "color": [[0, 1, 1, 1, 1], [0.3, 1, 1, 1, 0.6]],        // [seconds, r, g, b(, a)]
//        "next": "idle"}                                         // when the state has run once
//     ],
//     "transitions": [
//       {"from": "any", "to": "hit", "trigger": "hit"},
//       {"from": "idle", "to": "open", "bool": "open", "value": true},
//       {"from": "open", "to": "idle", "bool": "open", "value": false, "exitTime": 1}
//     ]
//   }
//
// A transition fires when all its conditions hold: its trigger is set (and is then used up),
// its bool has the value, and the state has run for exitTime of its length (1 = once through).
// "next" is short for a transition on exitTime 1. A state's length is "length" when given,
// else the longest of its frames (count / fps) and its key tracks.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace plat {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
};

struct ScaleKey {
  float time;  // seconds into the state
  Vec3 scale;  // the object's local scale
};

struct ColorKey {
  float time;   // seconds into the state
  Color color;  // the sprite renderer's colour
};

struct AnimatorState {
  std::string name;
  std::vector<std::string> framePaths;  // sprite resources, resolved into `frames` on load
  std::vector<SpritePtr> frames;        // when set, used in place of framePaths
  float fps = 12;
  bool loop = true;
  float length = -1;  // seconds; negative: worked out from frames and keys
  std::vector<ScaleKey> scaleKeys;
  std::vector<ColorKey> colorKeys;

  int frameCount() const { return static_cast<int>(frames.empty() ? framePaths.size() : frames.size()); }
  float Length() const;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string trigger;        // empty: none needed
  std::string boolParameter;  // empty: none needed
  bool boolValue = true;
  std::optional<float> exitTime;  // fraction of the state's length
};

struct AnimatorController {
  std::string source;  // where it came from, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  float pixelsPerUnit = 100;  // of the frame sprites loaded from framePaths

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const AnimatorState* initialState() const;

  // Empty when the controller is playable; else what is wrong, naming the source and the place.
  std::string Validate() const;

  // Reads the JSON form. Null, with the reason in `error`, when the text is not valid.
  // Sprites are not loaded (framePaths only).
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view source, std::string* error);
  // Reads a packaged resource and loads its sprites. Null, with an error logged, on failure.
  static std::shared_ptr<AnimatorController> Load(std::string_view resourcePath);
};

}  // namespace plat
