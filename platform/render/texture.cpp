#include "platform/render/texture.h"

#include <SDL.h>

#include <atomic>

#include "platform/core/log.h"
#include "platform/storage/regular_file.h"
#include "platform/util/image_file.h"

namespace plat {

Texture::Texture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {
  static std::atomic<std::uint64_t> made{0};
  serial_ = ++made;
}

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool Texture::AllOpaque(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!SDL_ISPIXELFORMAT_ALPHA(f->format) && !f->palette) return true;
  if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

void Texture::UseBlendFor(std::uint8_t alpha) const {
  const bool blend = !(opaque_ && alpha == 255);
  if (blend == blending_ || !texture_) return;
  SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  blending_ = blend;
}

// The pixel format a software renderer draws into: its window's, or for an offscreen frame the
// renderer's own first format (the engine's offscreen frames are made in it); 0 for a renderer
// that draws through a graphics driver.
Uint32 SoftwareDrawingFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return 0;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return SDL_GetWindowPixelFormat(window);
  return info.num_texture_formats > 0 ? info.texture_formats[0] : 0;
}

TexturePtr Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& what, bool knownOpaque) {
  if (!renderer || !surface) return nullptr;
  const bool opaque = knownOpaque || AllOpaque(surface);
  // A software renderer stretches a picture in the format it draws into straight into the
  // frame; any other format goes through two window-sized temporary copies on every draw (a
  // full-window backdrop: 3.4 ms against 1.1). An opaque picture loses nothing by the change.
  SDL_Surface* converted = nullptr;
  if (const Uint32 drawing = opaque ? SoftwareDrawingFormat(renderer) : 0;
      drawing != 0 && drawing != SDL_PIXELFORMAT_UNKNOWN && drawing != surface->format->format && SDL_BYTESPERPIXEL(drawing) == 4)
    converted = SDL_ConvertSurfaceFormat(surface, drawing, 0);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
  if (converted) SDL_FreeSurface(converted);
  if (!t) {
    Log::Error("texture upload failed for " + what + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Pictures are made at twice the size they are shown at, for high-DPI screens: sampling them
  // linearly keeps their anti-aliased edges smooth when they are drawn smaller.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto texture = std::make_shared<Texture>(t, surface->w, surface->h);
  texture->opaque_ = opaque;
  return texture;
}

TexturePtr Texture::FromRgba(SDL_Renderer* renderer, int width, int height, std::span<const std::uint8_t> rgba,
                             const std::string& what) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    Log::Error("cannot make " + what + ": " + std::to_string(rgba.size()) + " bytes are not " + std::to_string(width) +
               " x " + std::to_string(height) + " RGBA pixels");
    return nullptr;
  }
  // The surface only borrows the pixels for the upload.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("cannot make " + what + ": " + SDL_GetError());
    return nullptr;
  }
  TexturePtr t = FromSurface(renderer, surface, what);
  SDL_FreeSurface(surface);
  return t;
}

TexturePtr Texture::FromImageBytes(SDL_Renderer* renderer, std::span<const std::uint8_t> bytes, const std::string& what) {
  if (bytes.empty()) {
    Log::Error("cannot decode " + what + ": no bytes");
    return nullptr;
  }
  std::string why;
  SDL_Surface* surface = ImageFile::Decode(bytes.data(), bytes.size(), why);
  if (!surface) {
    Log::Error("cannot decode " + what + ": " + why);
    return nullptr;
  }
  TexturePtr t = FromSurface(renderer, surface, what);
  SDL_FreeSurface(surface);
  return t;
}

std::uint32_t OpaquePictureFormat(SDL_Renderer* renderer) {
  const Uint32 drawing = renderer ? SoftwareDrawingFormat(renderer) : 0;
  return drawing != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(drawing) == 4 ? drawing : 0;
}

SDL_Surface* DecodeImageFile(const std::filesystem::path& file, std::string& why, std::uint32_t opaqueFormat) {
  ReadResult read = ReadRegularFile(file, kMaxImageFileBytes);
  if (!read.bytes) {
    why = read.why;
    return nullptr;
  }
  return ImageFile::Decode(read.bytes->data(), read.bytes->size(), why, opaqueFormat);
}

}  // namespace plat
