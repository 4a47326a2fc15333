/*
 * Turns a list of points into a stroked band of triangles. The setters only edit the stored
 * points; Draw does the rest, taking them to world space, measuring the distance along them,
 * giving each a width and colour by its share of that distance, and passing screen points to
 * BuildStroke. The mesh is rebuilt on each Draw and kept afterwards for lastMesh.
 */
#include "platform/effects/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/effects/stroke.h"
#include "platform/render/camera.h"
#include "platform/app/render_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace plat {

// A negative count is taken as 0, since the cast to an unsigned size would turn it into a huge
// one.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer on \"" + gameObject().name() + "\": position index " + std::to_string(index) +
                 " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index gives a default Vec3 without a warning.
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(RenderContext& ctx) {
  // Cleared ahead of the early returns, so a skipped draw does not leave the last frame's
  // triangles behind.
  mesh_.Clear();
  if (!ctx.camera || positions_.size() < 2) return;
  if (startColor.a <= 0 && endColor.a <= 0) return;
  const float pixelsPerUnit = 1 / ctx.camera->UnitsPerPixel();

  std::vector<Vec2> world(positions_.size());
  for (std::size_t i = 0; i < positions_.size(); ++i)
    world[i] = useWorldSpace ? positions_[i].xy() : transform().TransformPoint(positions_[i].xy());
  // Running distance from the first point: points at x = 0, 1 and 4 give 0, 1 and 4, so the middle
  // one gets t = 0.25 and, with widths 0.1 to 0.5, a width of 0.2.
  std::vector<float> along(world.size(), 0);
  for (std::size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(world[i - 1], world[i]);
  const float total = along.back();

  std::vector<StrokePoint> stroke(world.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    // With every point in one place there is no length to spread the gradient over.
    float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
    stroke[i] = {ctx.camera->WorldToScreenPoint(world[i]),
                 (startWidth + (endWidth - startWidth) * t) * pixelsPerUnit, Color::Lerp(startColor, endColor, t)};
  }
  BuildStroke(stroke, numCapVertices, mesh_);
  if (texture) texture->UseBlendFor(0);  // its colour gradient may fade: always blended
  mesh_.Draw(ctx.renderer, texture ? texture->sdl() : nullptr);
}

}  // namespace plat
