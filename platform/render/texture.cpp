#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/storage/regular_file.h"

namespace plat {

Texture::Texture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {}

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

TexturePtr Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& what) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) {
    Log::Error("texture upload failed for " + what + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Pictures are made at twice the size they are shown at, for high-DPI screens: sampling them
  // linearly keeps their anti-aliased edges smooth when they are drawn smaller.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<Texture>(t, surface->w, surface->h);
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
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    Log::Error("cannot decode " + what + ": " + IMG_GetError());
    return nullptr;
  }
  TexturePtr t = FromSurface(renderer, surface, what);
  SDL_FreeSurface(surface);
  return t;
}

SDL_Surface* DecodeImageFile(const std::filesystem::path& file, std::string& why) {
  ReadResult read = ReadRegularFile(file, kMaxImageFileBytes);
  if (!read.bytes) {
    why = read.why;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) why = IMG_GetError();
  return surface;
}

}  // namespace plat
