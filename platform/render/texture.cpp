#include "platform/render/texture.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/util/image_file.h"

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
  return std::make_shared<Texture>(t, surface->w, surface->h);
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

}  // namespace plat
