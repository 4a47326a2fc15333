#pragma once
// GLoader: shows a texture chosen by URL ("ui://" + package id + item id of an image) or by
// packaged resource path, fitted into its rectangle by a fill mode and centred.
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/gobject.h"

namespace plat::ui {

enum class FillType {
  None,             // the texture's own size
  Scale,            // as large as fits, keeping its proportions
  ScaleMatchHeight, // the loader's height, proportional width
  ScaleMatchWidth,  // the loader's width, proportional height
  ScaleFree,        // stretched over the whole rectangle
};
const char* FillTypeName(FillType type);

class GLoader : public GObject {
 public:
  Color color = Color::White();
  FillType fill = FillType::None;

  void SetURL(const std::string& url);
  const std::string& url() const { return url_; }
  void SetTexture(TexturePtr texture);
  const TexturePtr& texture();
  void SetBlur(float size);
  // Where the texture lands in the loader, in local coordinates (empty without a texture).
  Rect ContentRect();

 protected:
  void Draw(const DrawContext& ctx) override;

 private:
  std::string url_;
  TexturePtr texture_;
  bool loaded_ = false;
  float blur_ = 0;
};

}  // namespace plat::ui
