/*
 * Vector arithmetic behind drawn boards: rounding, signed angles and points along a line, all
 * without state.
 */
#include "game/editor/edit_geometry.h"

#include <cmath>

namespace tangent {

float GetRound2(float val) {
  const float scaled = val * 100.0f;
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<float>(std::nearbyint(scaled)) / 100.0f;
}

float AngleSigned(plat::Vec3 v1, plat::Vec3 v2, plat::Vec3 n) {
  const plat::Vec3 cross{v1.y * v2.z - v1.z * v2.y, v1.z * v2.x - v1.x * v2.z, v1.x * v2.y - v1.y * v2.x};
  const float dotN = n.x * cross.x + n.y * cross.y + n.z * cross.z;
  const float dot = v1.x * v2.x + v1.y * v2.y + v1.z * v2.z;
  // atan2 gives -180 to 180 degrees; adding 720 keeps fmod's input positive, so -90 becomes 630
  // and then 270.
  return std::fmod(720.0f + std::atan2(dotN, dot) * 57.29578f, 360.0f);
}

plat::Vec3 GetPointAlongLine(plat::Vec3 pstart, plat::Vec3 pend, float length) {
  const float dx = pend.x - pstart.x, dy = pend.y - pstart.y, dz = pend.z - pstart.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {pstart.x + dx / d * length, pstart.y + dy / d * length, 0};
}

float GetLinkLineAngleZ(plat::Vec3 fromePoint, plat::Vec3 toPoint) {
  const plat::Vec3 v{fromePoint.x - toPoint.x, fromePoint.y - toPoint.y, fromePoint.z - toPoint.z};
  // With v first, the axis must be -z to count counter-clockwise from +x: v = (0, 1, 0) gives
  // cross z -1, dotN 1 and so 90.
  return AngleSigned(v, {1, 0, 0}, {0, 0, -1});
}

}  // namespace tangent
