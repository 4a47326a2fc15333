/*
 * Moves the strip under the camera each frame by setting its local x to a whole number of tiles.
 */
#include "game/gameplay/ground_strip.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace tangent {

void GroundStrip::LateUpdate() {
  plat::Camera* cam = plat::Camera::main();
  if (!cam) return;
  plat::Transform& t = transform();
  const plat::Transform* parent = t.parent();
  const float parentX = parent ? parent->position().x : 0;
  // Floor rounds down on both sides of zero: camera offset 5.3 gives 4, and -0.5 gives -2.
  const float x = std::floor((cam->transform().position().x - parentX) / kTileWidth) * kTileWidth;
  plat::Vec3 p = t.localPosition();
  if (p.x != x) t.SetLocalPosition({x, p.y, p.z});
}

}  // namespace tangent
