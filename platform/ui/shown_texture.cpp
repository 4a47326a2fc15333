/*
 * Loading waits for Get: the setters only record the source or blur and clear loaded_ when the
 * texture must be made anew.
 */
#include "platform/ui/shown_texture.h"

#include <algorithm>

#include "platform/ui/ui_textures.h"

namespace plat::ui {

void ShownTexture::SetSource(const std::string& source) {
  if (source == source_ && loaded_) return;
  source_ = source;
  texture_.reset();
  loaded_ = false;
}

void ShownTexture::SetTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  source_.clear();
  loaded_ = true;
}

void ShownTexture::SetBlur(float size) {
  size = std::max(size, 0.0f);
  if (size == blur_) return;  // the texture in hand is already the right one
  blur_ = size;
  // A texture given directly has no source to reload from, so it stays.
  if (!source_.empty()) loaded_ = false;
}

const TexturePtr& ShownTexture::Get(const Resolve& resolve) {
  if (!loaded_) {
    // Set before loading, so a failed load is not retried on each call.
    loaded_ = true;
    std::string path = resolve ? resolve(source_) : source_;
    texture_ = path.empty() ? nullptr : blur_ > 0 ? BlurredUITexture(path, blur_) : LoadUITexture(path);
  }
  return texture_;
}

}  // namespace plat::ui
