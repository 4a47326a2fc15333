#include "platform/ui/gloader.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/ui_textures.h"

namespace plat::ui {

const char* FillTypeName(FillType type) {
  switch (type) {
    case FillType::None: return "none";
    case FillType::Scale: return "scale";
    case FillType::ScaleMatchHeight: return "scaleMatchHeight";
    case FillType::ScaleMatchWidth: return "scaleMatchWidth";
    case FillType::ScaleFree: return "scaleFree";
  }
  return "?";
}

void GLoader::SetURL(const std::string& url) {
  if (url == url_ && loaded_) return;
  url_ = url;
  texture_.reset();
  loaded_ = false;
}

void GLoader::SetTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  url_.clear();
  loaded_ = true;
}

void GLoader::SetBlur(float size) {
  blur_ = size;
  if (!url_.empty()) loaded_ = false;
}

const TexturePtr& GLoader::texture() {
  if (!loaded_) {
    loaded_ = true;
    std::string path = url_;
    if (url_.rfind("ui://", 0) == 0) {
      const PackageItem* item = UIPackage::GetItemByURL(url_);
      if (!item || item->type != PackageItemType::Image) {
        Log::Warning("@GLoader no image for " + url_);
        path.clear();
      } else {
        path = item->file;
      }
    }
    texture_ = path.empty() ? nullptr : blur_ > 0 ? BlurredUITexture(path, blur_) : LoadUITexture(path);
  }
  return texture_;
}

Rect GLoader::ContentRect() {
  const TexturePtr& t = texture();
  if (!t) return {};
  float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
  float w = tw, h = th;
  switch (fill) {
    case FillType::None: break;
    case FillType::Scale: {
      float k = std::min(width() / tw, height() / th);
      w = tw * k, h = th * k;
      break;
    }
    case FillType::ScaleMatchHeight: w = tw * height() / th, h = height(); break;
    case FillType::ScaleMatchWidth: w = width(), h = th * width() / tw; break;
    case FillType::ScaleFree: w = width(), h = height(); break;
  }
  return {(width() - w) * 0.5f, (height() - h) * 0.5f, w, h};
}

void GLoader::Draw(const DrawContext& ctx) {
  if (const TexturePtr& t = texture()) DrawTexture(ctx, *t, ContentRect(), color);
}

}  // namespace plat::ui
