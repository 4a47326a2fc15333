#pragma once
// The hazard under every level, drawn: copies of the ground picture side by side along the
// ground line, with its spikes and, 0.5 above it, the red line of the death height. The strip
// follows the camera across in whole tiles, so the pattern stays put in the world and the hazard
// shows wherever the camera comes down to it.
#include <vector>

#include "platform/scene/component.h"

namespace plat {
class Transform;
}

namespace tangent {

class GroundStrip : public plat::Component {
 public:
  static constexpr float kTileWidth = 2;  // world units one picture covers; the pattern repeats there
  static constexpr int kTilesEachSide = 8;  // 16 units each way: wider than any window's view

  void LateUpdate() override;
};

}  // namespace tangent
