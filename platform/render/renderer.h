#pragma once
// Base of every world-space renderer (sprites, lines, trails, particles). WorldRenderers draws
// the live ones each frame, ordered by sortingOrder, then by depth (larger z further away, drawn
// first), then by the order they were created.
#include "platform/app/render_context.h"
#include "platform/scene/component.h"

namespace plat {

class Renderer : public Component {
 public:
  Renderer();  // brings the run's WorldRenderers
  int sortingOrder = 0;
  virtual void Draw(RenderContext& ctx) = 0;
};

}  // namespace plat
