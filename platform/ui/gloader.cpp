#include "platform/ui/gloader.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/ui_package.h"

namespace plat::ui {

const char* FillTypeName(FillType type) {
  switch (type) {
    case FillType::None: return "none";
    case FillType::Scale: return "scale";
    case FillType::ScaleMatchHeight: return "scaleMatchHeight";
    case FillType::ScaleMatchWidth: return "scaleMatchWidth";
    case FillType::ScaleFree: return "scaleFree";
    case FillType::ScaleNoBorder: return "scaleNoBorder";
  }
  return "?";
}

const TexturePtr& GLoader::texture() {
  return shown_.Get([](const std::string& url) -> std::string {
    if (url.rfind("ui://", 0) != 0) return url;  // a packaged resource path
    const PackageItem* item = UIPackage::GetItemByURL(url);
    if (item && item->type == PackageItemType::Image) return item->file;
    Log::Warning("@GLoader no image for " + url);
    return "";
  });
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
    case FillType::ScaleNoBorder: {
      float k = std::max(width() / tw, height() / th);
      w = tw * k, h = th * k;
      break;
    }
  }
  return {(width() - w) * 0.5f, (height() - h) * 0.5f, w, h};
}

void GLoader::Draw(const DrawContext& ctx) {
  if (const TexturePtr& t = texture()) DrawTexture(ctx, *t, ContentRect(), color);
}

}  // namespace plat::ui
