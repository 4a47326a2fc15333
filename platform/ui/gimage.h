#pragma once
// GImage: a packaged image stretched over the object's rectangle, tinted by a colour, with an
// optional blur filter.
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/gobject.h"
#include "platform/ui/shown_texture.h"

namespace plat::ui {

class GImage : public GObject {
 public:
  Color color = Color::White();
  // The image by resource path; its texture is loaded when first drawn.
  void SetTexturePath(const std::string& path) { shown_.SetSource(path); }
  const std::string& texturePath() const { return shown_.source(); }
  void SetTexture(TexturePtr texture) { shown_.SetTexture(std::move(texture)); }
  // The texture drawn (loading it now if needed); null when there is none.
  const TexturePtr& texture() { return shown_.Get(); }
  // Blur filter: radius as a fraction of the image's shorter side; 0 removes it.
  void SetBlur(float size) { shown_.SetBlur(size); }
  float blur() const { return shown_.blur(); }

 protected:
  void Draw(const DrawContext& ctx) override;

 private:
  ShownTexture shown_;
};

}  // namespace plat::ui
