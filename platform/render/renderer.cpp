/*
 * Constructing any derived renderer joins WorldRenderers before its own constructor body runs.
 */
#include "platform/render/renderer.h"

#include "platform/render/world_renderers.h"

namespace plat {

Renderer::Renderer() { WorldRenderers::Join(); }

}  // namespace plat
