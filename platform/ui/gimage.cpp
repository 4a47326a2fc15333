#include "platform/ui/gimage.h"

#include "platform/ui/draw_context.h"
#include "platform/ui/ui_textures.h"

namespace plat::ui {

void GImage::SetTexturePath(const std::string& path) {
  if (path == path_ && loaded_) return;
  path_ = path;
  texture_.reset();
  loaded_ = false;
}

void GImage::SetTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  path_.clear();
  loaded_ = true;
}

void GImage::SetBlur(float size) {
  if (size == blur_) return;
  blur_ = size;
  if (!path_.empty()) loaded_ = false;  // the filtered texture is made from the image file
}

const TexturePtr& GImage::texture() {
  if (!loaded_) {
    loaded_ = true;
    texture_ = blur_ > 0 ? BlurredUITexture(path_, blur_) : LoadUITexture(path_);
  }
  return texture_;
}

void GImage::Draw(const DrawContext& ctx) {
  if (const TexturePtr& t = texture()) DrawTexture(ctx, *t, {0, 0, width(), height()}, color);
}

}  // namespace plat::ui
