/*
 * Stretches the current texture over the object's rectangle, drawing nothing while there is none.
 */
#include "platform/ui/gimage.h"

#include "platform/ui/draw_context.h"

namespace plat::ui {

void GImage::Draw(const DrawContext& ctx) {
  if (const TexturePtr& t = texture()) DrawTexture(ctx, *t, {0, 0, width(), height()}, color);
}

}  // namespace plat::ui
