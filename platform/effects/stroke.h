#pragma once
// Turns a polyline with a width and colour at every point into triangles: one quad per
// segment, mitred joints (so a joint has neither a gap nor an overlap that would show twice
// under alpha), and optional round end caps. Shared by the line and trail renderers.
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/mesh.h"

namespace plat {

struct StrokePoint {
  Vec2 position;  // screen pixels
  float width;    // pixels, full width
  Color color;
};

// A mitre longer than this many half widths is cut to it, so a hairpin turn does not
// shoot a spike far past the line.
inline constexpr float kStrokeMiterLimit = 4.0f;

// Appends the stroke to `out`. Fewer than two distinct points give nothing. capVertices is the
// number of vertices on each round end cap (0: square ends cut at the end points).
void BuildStroke(const std::vector<StrokePoint>& points, int capVertices, Mesh& out);

}  // namespace plat
