#pragma once
// Textures for the kit's images and loaders: packaged images by resource path (shared with
// the rest of the engine through the resources cache) and blurred copies of them.
#include <string>

#include "platform/render/texture.h"

namespace plat::ui {

// The packaged image at `path` ("UI/KitSample/logo"), or null (with a warning) when missing
// or when no engine runs.
TexturePtr LoadUITexture(const std::string& path);

// A box blur of the image at `path`: `size` is the blur radius as a fraction of the image's
// shorter side (0.08 blurs a 510-pixel image by about 41 pixels). Made once per image and
// radius and cached for the engine's lifetime; null when the image cannot be read.
TexturePtr BlurredUITexture(const std::string& path, float size);

}  // namespace plat::ui
