#include "platform/render/image_prefetch.h"

#include <SDL.h>

#include "platform/util/image_file.h"

#include "platform/storage/data_folders.h"

namespace plat {

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (!decodes_.count(path)) decodes_.emplace(path, std::async(std::launch::async, &ImagePrefetch::Decode, path));
}

ImagePrefetch::ImagePrefetch(ImagePrefetch&& started) noexcept
    : decodes_(std::move(started.decodes_)), uploaded_(std::move(started.uploaded_)) {}

ImagePrefetch::~ImagePrefetch() {
  for (auto& [path, decode] : decodes_)
    if (decode.valid()) SDL_FreeSurface(decode.get().surface);
}

ImagePrefetch::Decoded ImagePrefetch::Decode(const std::string& path) {
  Decoded d;
  ConfinedPath file = DataFolders::PackagedFile(path + ".png");
  if (!file) return d;
  d.file = *file;
  // A missing or broken file is left to the caller's own loader, which says what is wrong.
  std::string ignored;
  d.surface = DecodeImageFile(d.file, ignored);
  // What the upload would do on the main thread for an opaque picture (look at every pixel, then
  // convert it to the frame's format) is done here instead.
  if (d.surface && Texture::AllOpaque(d.surface)) {
    d.opaque = true;
    if (d.surface->format->format != kOpaqueFormat) {
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(d.surface, kOpaqueFormat, 0)) {
        SDL_FreeSurface(d.surface);
        d.surface = converted;
      }
    }
  }
  return d;
}

TexturePtr ImagePrefetch::TextureFor(const std::string& path, const std::filesystem::path& file, SDL_Renderer* renderer) {
  if (auto it = uploaded_.find(path); it != uploaded_.end()) {
    if (TexturePtr shared = it->second.lock()) return shared;
    uploaded_.erase(it);
    return nullptr;  // dropped since: the caller's loader owns it from now on
  }
  auto it = decodes_.find(path);
  if (it == decodes_.end()) return nullptr;
  Decoded d = it->second.get();
  decodes_.erase(it);
  TexturePtr t;
  if (d.surface && d.file == file) t = plat::Texture::FromSurface(renderer, d.surface, d.file.string(), d.opaque);
  SDL_FreeSurface(d.surface);
  if (t) uploaded_[path] = t;
  return t;
}

}  // namespace plat
