#pragma once
// The editor's drawing geometry, in level units and degrees: where a drawn board lies and which
// way it points. Drawn boards keep two decimals, so a saved map reads the same as it was drawn.
#include "platform/core/math.h"

namespace tangent {

// val x 100 (in 32-bit floats), rounded to the nearest whole number with exact halves going to
// the even neighbour, then / 100: 0.125 -> 0.12, 0.375 -> 0.38, 0.135 -> 0.14 (0.135 x 100 is
// a little above 13.5 in floats).
float GetRound2(float val);

// The angle from v1 to v2 about the axis n, in degrees in [0, 360).
float AngleSigned(plat::Vec3 v1, plat::Vec3 v2, plat::Vec3 n);

// The point `length` from pstart toward pend (z 0). pstart == pend has no direction: the
// callers refuse such a stroke before asking.
plat::Vec3 GetPointAlongLine(plat::Vec3 pstart, plat::Vec3 pend, float length);

// The direction of (fromePoint - toPoint), counter-clockwise from +x, in [0, 360).
float GetLinkLineAngleZ(plat::Vec3 fromePoint, plat::Vec3 toPoint);

}  // namespace tangent
