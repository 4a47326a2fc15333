#pragma once
// The texture an image or a loader shows: either given directly, or loaded when first asked
// for from a source (a resource path, or a URL its owner resolves to one), through the blur
// filter when a blur is set. GImage and GLoader both keep one, so their blur behaves alike.
#include <functional>
#include <string>

#include "platform/render/texture.h"

namespace plat::ui {

class ShownTexture {
 public:
  // A new source, loaded when next asked for; the same source, once loaded, changes nothing.
  void SetSource(const std::string& source);
  const std::string& source() const { return source_; }
  // Shown as given, without a source; the blur filter does not apply to it.
  void SetTexture(TexturePtr texture);
  // Blur radius as a fraction of the image's shorter side; 0 (or less) removes it. Only a new
  // size makes a new texture (from the source's image file).
  void SetBlur(float size);
  float blur() const { return blur_; }

  // Maps the source to the resource path of its image ("" when there is none).
  using Resolve = std::function<std::string(const std::string& source)>;
  // The texture for the source and blur, loaded now if needed; null when there is none.
  const TexturePtr& Get(const Resolve& resolve = nullptr);

 private:
  std::string source_;
  TexturePtr texture_;
  bool loaded_ = false;
  float blur_ = 0;
};

}  // namespace plat::ui
