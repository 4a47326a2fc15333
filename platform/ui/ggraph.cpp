/*
 * Fills the object's whole rectangle with one colour, in local coordinates.
 */
#include "platform/ui/ggraph.h"

#include "platform/ui/draw_context.h"

namespace plat::ui {

void GGraph::Draw(const DrawContext& ctx) { FillQuad(ctx, {0, 0, width(), height()}, color); }

}  // namespace plat::ui
