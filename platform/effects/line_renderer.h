#pragma once
// A polyline in the world: a width and a colour that both run from the start of the line to
// its end (interpolated by distance along it), optional round end caps, and mitred joints.
// Points are world positions, or, with useWorldSpace off, positions in the object's local
// space (the transform's position, rotation and scale apply; the width is in world units
// either way).
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace plat {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCapVertices = 0;   // vertices on each round end cap; 0 for square ends
  bool useWorldSpace = true;
  TexturePtr texture;       // optional: stretched along the line (u) and across it (v)

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows the line with points at the origin, or cuts it.
  void SetPositionCount(int count);
  void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }
  const std::vector<Vec3>& positions() const { return positions_; }
  // Out-of-range indices are refused with a warning.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  // Both ends at once, as a fade of the whole line wants.
  void SetColor(const Color& color) { startColor = endColor = color; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  void Draw(RenderContext& ctx) override;
  // Triangles of the last Draw (empty when nothing was drawn).
  const Mesh& lastMesh() const { return mesh_; }

 private:
  std::vector<Vec3> positions_;
  Mesh mesh_;
};

}  // namespace plat
