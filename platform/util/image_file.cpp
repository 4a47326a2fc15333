/*
 * Moves pictures between encoded bytes and SDL surfaces, with stb doing the codec work in memory.
 * Decode has stb expand the picture to four channels, then copies or converts those pixels into a
 * surface the caller owns. SavePng encodes through EncodePng before it opens the file, so a failed
 * encode leaves an existing file as it was. Failures come back as null or false with the reason in
 * `why`.
 */
#include "platform/util/image_file.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <fstream>

#include <stb/stb_image.h>        // implementations in Debian's libstb
#include <stb/stb_image_write.h>

namespace plat::ImageFile {

SDL_Surface* Decode(const void* bytes, std::size_t size, std::string& why, std::uint32_t opaqueFormat) {
  if (!bytes || size == 0 || size > INT_MAX) {
    why = size == 0 ? "no bytes" : "the file is too large";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output, while `channels` still reports what the file itself held,
  // which the opacity test below relies on.
  stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    why = reason ? std::string("not a readable image (") + reason + ")" : "not a readable image";
    return nullptr;
  }
  // Grey or RGB without alpha: every pixel is opaque.
  const bool asOpaque = opaqueFormat != 0 && (channels == 1 || channels == 3);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, asOpaque ? opaqueFormat : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    why = SDL_GetError();
    stbi_image_free(pixels);
    return nullptr;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  if (asOpaque) {
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, static_cast<int>(row), opaqueFormat, surface->pixels,
                          surface->pitch) != 0) {
      why = SDL_GetError();
      SDL_FreeSurface(surface);
      stbi_image_free(pixels);
      return nullptr;
    }
  } else {
    // Copied row by row because SDL may pad its rows: three pixels take 12 bytes, but the pitch
    // can be larger.
    for (int y = 0; y < h; ++y) std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, pixels + y * row, row);
  }
  stbi_image_free(pixels);
  return surface;
}

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& why) {
  if (!surface) {
    why = "no picture";
    return false;
  }
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    why = SDL_GetError();
    return false;
  }
  png.clear();
  auto append = [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); };
  const int ok = stbi_write_png_to_func(append, &png, rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
  // Only a converted copy is freed here; a surface already in RGBA32 stays the caller's.
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!ok) why = "the PNG encoder failed";
  return ok != 0;
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& why) {
  std::string png;
  if (!EncodePng(surface, png, why)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // Closing first flushes the buffer, so this one test catches a failed open, write or flush.
  if (!out) {
    why = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace plat::ImageFile
