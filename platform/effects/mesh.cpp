#include "platform/effects/mesh.h"

#include <SDL.h>


namespace plat {

static_assert(sizeof(SDL_Color) == 4, "MeshVertex::rgba stands in for SDL_Color");


int Mesh::AddVertex(Vec2 position, const Color& color, Vec2 uv) {
  vertices.push_back({position, {color.R8(), color.G8(), color.B8(), color.A8()}, uv});
  return static_cast<int>(vertices.size()) - 1;
}

void Mesh::Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
  if (!renderer || indices.empty()) return;
  // Untextured geometry blends with the renderer's draw mode, not a texture's: set it for the
  // call and put back what the caller had.
  SDL_BlendMode previous = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &previous);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  constexpr int stride = static_cast<int>(sizeof(MeshVertex));
  const MeshVertex* v = vertices.data();
  SDL_RenderGeometryRaw(renderer, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(v->rgba), stride,
                        &v->uv.x, stride, static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), sizeof(int));
  SDL_SetRenderDrawBlendMode(renderer, previous);
}

}  // namespace plat
