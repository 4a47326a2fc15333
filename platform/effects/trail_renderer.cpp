/*
 * Keeps a list of ageing world positions and turns it into a coloured ribbon in screen pixels.
 * LateUpdate changes the list; Draw reads it and rebuilds mesh_ from nothing, so no geometry
 * carries over between draws.
 */
#include "platform/effects/trail_renderer.h"

#include <algorithm>

#include "platform/app/time.h"
#include "platform/effects/stroke.h"
#include "platform/render/camera.h"
#include "platform/app/render_context.h"
#include "platform/scene/transform.h"

namespace plat {

void TrailRenderer::Clear() {
  points_.clear();
  mesh_.Clear();
}

Vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)].position;
}

float TrailRenderer::GetAge(int index) const {
  if (index < 0 || index >= positionCount()) return 0;
  return points_[static_cast<std::size_t>(index)].age;
}

void TrailRenderer::LateUpdate() {
  const float dt = Time::deltaTime();
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
  if (!emitting) return;
  Vec3 here = transform().position();
  // The distance leaves out z, so movement in depth alone records no point.
  if (points_.empty() || Vec2::Distance(points_.back().position.xy(), here.xy()) >= minVertexDistance)
    points_.push_back({here, 0});
}

void TrailRenderer::Draw(RenderContext& ctx) {
  mesh_.Clear();
  // The test on time also guards the division by it below.
  if (!ctx.camera || points_.empty() || time <= 0) return;
  const float pixelsPerUnit = 1 / ctx.camera->UnitsPerPixel();
  std::vector<StrokePoint> stroke;
  stroke.reserve(points_.size() + 1);
  auto add = [&](Vec2 world, float age) {
    // With time 0.5, an age of 0.25 gives t = 0.5, so a width going from 0.1 to 0 is 0.05 units
    // here, or 5 pixels at 100 pixels per unit. The clamp matters if time was shortened after
    // LateUpdate ran.
    float t = std::clamp(age / time, 0.0f, 1.0f);
    stroke.push_back({ctx.camera->WorldToScreenPoint(world), (widthStart + (widthEnd - widthStart) * t) * pixelsPerUnit,
                      Color::Lerp(startColor, endColor, t)});
  };
  for (const Point& p : points_) add(p.position.xy(), p.age);
  if (emitting) add(transform().position().xy(), 0);  // the head rides on the object between records
  BuildStroke(stroke, numCapVertices, mesh_);
  mesh_.Draw(ctx.renderer, nullptr);
}

}  // namespace plat
