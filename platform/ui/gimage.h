#pragma once
// GImage: a packaged image stretched over the object's rectangle, tinted by a colour, with an
// optional blur filter.
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/gobject.h"

namespace plat::ui {

class GImage : public GObject {
 public:
  Color color = Color::White();
  // The image by resource path; its texture is loaded when first drawn.
  void SetTexturePath(const std::string& path);
  const std::string& texturePath() const { return path_; }
  void SetTexture(TexturePtr texture);
  // The texture drawn (loading it now if needed); null when there is none.
  const TexturePtr& texture();
  // Blur filter: radius as a fraction of the image's shorter side; 0 removes it.
  void SetBlur(float size);
  float blur() const { return blur_; }

 protected:
  void Draw(const DrawContext& ctx) override;

 private:
  std::string path_;
  TexturePtr texture_;
  bool loaded_ = false;
  float blur_ = 0;
};

}  // namespace plat::ui
