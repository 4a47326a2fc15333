#pragma once
// A trail behind a moving object. While emitting, the object's world position is recorded
// whenever it has moved minVertexDistance from the last recorded point, and the trail's head
// always follows the object. Every point lives `time` seconds of scaled game time and then
// goes, whether or not the trail is still emitting, so a trail that stops emitting shrinks
// away from its tail.
//
// Width and colour follow a point's age: a new point has widthStart and startColor, one about
// to expire widthEnd and endColor. Ageing by time rather than by place along the trail keeps
// the tail from jumping when its last point goes.
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/mesh.h"
#include "platform/render/renderer.h"

namespace plat {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.01f; // world units between recorded points
  float widthStart = 0.1f;         // world units, at the head
  float widthEnd = 0.0f;           // at the tail
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  int numCapVertices = 0;
  bool emitting = true;

  // Forgets every point (the object jumped somewhere and must not draw a streak there).
  void Clear();
  // Recorded points, oldest first; the live head at the object is drawn but not one of them.
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;
  // Seconds since the point was recorded.
  float GetAge(int index) const;

  // Records and ages the points; the engine calls it after every Update.
  void LateUpdate() override;
  void Draw(RenderContext& ctx) override;
  const Mesh& lastMesh() const { return mesh_; }

 private:
  struct Point {
    Vec3 position;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  Mesh mesh_;
};

}  // namespace plat
