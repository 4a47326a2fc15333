#pragma once
// GLoader: shows a texture chosen by URL ("ui://" + package id + item id of an image) or by
// packaged resource path, fitted into its rectangle by a fill mode and centred.
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/gobject.h"
#include "platform/ui/shown_texture.h"

namespace plat::ui {

enum class FillType {
  None,             // the texture's own size
  Scale,            // as large as fits, keeping its proportions
  ScaleMatchHeight, // the loader's height, proportional width
  ScaleMatchWidth,  // the loader's width, proportional height
  ScaleFree,        // stretched over the whole rectangle
  ScaleNoBorder,    // covers the whole rectangle, keeping its proportions (the overflow is drawn outside it)
};
const char* FillTypeName(FillType type);

class GLoader : public GObject {
 public:
  Color color = Color::White();
  FillType fill = FillType::None;

  void SetURL(const std::string& url) { shown_.SetSource(url); }
  const std::string& url() const { return shown_.source(); }
  void SetTexture(TexturePtr texture) { shown_.SetTexture(std::move(texture)); }
  const TexturePtr& texture();
  // Blur filter: radius as a fraction of the image's shorter side; 0 removes it.
  void SetBlur(float size) { shown_.SetBlur(size); }
  float blur() const { return shown_.blur(); }
  // Where the texture lands in the loader, in local coordinates (empty without a texture).
  Rect ContentRect();

 protected:
  void Draw(const DrawContext& ctx) override;

 private:
  ShownTexture shown_;
};

}  // namespace plat::ui
