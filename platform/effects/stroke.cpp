#include "platform/effects/stroke.h"

#include <algorithm>

namespace plat {
namespace {

Vec2 Perpendicular(Vec2 d) { return {-d.y, d.x}; }

// A half disc fan at an end: from the left edge, round the back (away from `forward`), to
// the right edge. `forward` points into the line at the start and out of it at the end.
void AddCap(Mesh& out, const StrokePoint& p, Vec2 normal, Vec2 outward, int left, int right, int capVertices, float u) {
  const float half = p.width / 2;
  int centre = out.AddVertex(p.position, p.color, {u, 0.5f});
  int prev = left;
  for (int j = 1; j <= capVertices; ++j) {
    float a = kPi * static_cast<float>(j) / static_cast<float>(capVertices + 1);
    Vec2 dir = normal * std::cos(a) + outward * std::sin(a);
    int v = out.AddVertex(p.position + dir * half, p.color, {u, 0.5f - 0.5f * std::cos(a)});
    out.AddTriangle(centre, prev, v);
    prev = v;
  }
  out.AddTriangle(centre, prev, right);
}

}  // namespace

void BuildStroke(const std::vector<StrokePoint>& input, int capVertices, Mesh& out) {
  // Points closer than a hundredth of a pixel carry no direction; keep the later one's looks.
  std::vector<StrokePoint> pts;
  pts.reserve(input.size());
  for (const StrokePoint& p : input) {
    if (!pts.empty() && (p.position - pts.back().position).SqrLength() < 1e-4f)
      pts.back() = p;
    else
      pts.push_back(p);
  }
  const std::size_t n = pts.size();
  if (n < 2) return;

  std::vector<Vec2> dirs(n - 1);  // unit direction of each segment
  std::vector<float> along(n, 0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Vec2 d = pts[i + 1].position - pts[i].position;
    along[i + 1] = along[i] + d.Length();
    dirs[i] = d.Normalized();
  }
  const float total = along[n - 1];

  const int first = static_cast<int>(out.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    const float half = pts[i].width / 2;
    Vec2 offset;
    if (i == 0 || i == n - 1) {
      offset = Perpendicular(dirs[i == 0 ? 0 : n - 2]) * half;
    } else {
      Vec2 inN = Perpendicular(dirs[i - 1]), outN = Perpendicular(dirs[i]);
      Vec2 miter = inN + outN;
      if (miter.SqrLength() < 1e-6f) {
        offset = inN * half;  // the line doubles back on itself
      } else {
        miter = miter.Normalized();
        float cosHalf = std::max(Vec2::Dot(miter, outN), 1.0f / kStrokeMiterLimit);
        offset = miter * (half / cosHalf);
      }
    }
    const float u = total > 0 ? along[i] / total : 0;
    out.AddVertex(pts[i].position + offset, pts[i].color, {u, 0});
    out.AddVertex(pts[i].position - offset, pts[i].color, {u, 1});
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    int l0 = first + static_cast<int>(2 * i), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    out.AddTriangle(l0, r0, l1);
    out.AddTriangle(r0, r1, l1);
  }
  if (capVertices > 0) {
    Vec2 d0 = dirs.front(), d1 = dirs.back();
    AddCap(out, pts.front(), Perpendicular(d0), -d0, first, first + 1, capVertices, 0);
    int lastLeft = first + static_cast<int>(2 * (n - 1));
    AddCap(out, pts.back(), Perpendicular(d1), d1, lastLeft, lastLeft + 1, capVertices, 1);
  }
}

}  // namespace plat
