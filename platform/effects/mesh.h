#pragma once
// A batch of coloured, optionally textured triangles in screen pixels, drawn with one
// SDL_RenderGeometry call. The effect renderers (lines, trails, particles) build one per draw.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

struct MeshVertex {
  Vec2 position;          // screen pixels
  std::uint8_t rgba[4];   // laid out as SDL_Color, so the vertices go to SDL without a copy
  Vec2 uv;                // 0..1 of the texture
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;

  void Clear() { vertices.clear(); indices.clear(); }
  bool empty() const { return indices.empty(); }
  int AddVertex(Vec2 position, const Color& color, Vec2 uv = {});
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // Draws with alpha blending; a null texture draws plain colour.
  void Draw(SDL_Renderer* renderer, SDL_Texture* texture) const;
};

}  // namespace plat
