#include "platform/render/image_prefetch.h"

#include <SDL.h>

#include "platform/core/worker_pool.h"
#include "platform/util/image_file.h"

#include "platform/storage/data_folders.h"

namespace plat {

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths) {
  WorkerPool& pool = WorkerPool::Get();
  for (const std::string& path : paths) {
    if (!images_->decoding.insert(path).second) continue;
    std::weak_ptr<Images> images = images_;
    pool.Post([path] { return Decode(path); },
              [images, path](Decoded d) {
                auto alive = images.lock();
                // Asked for meanwhile (the caller loaded it itself) or the module is gone: dropped.
                if (!alive || !alive->decoding.erase(path)) return;
                alive->decoded.emplace(path, std::move(d));
              });
  }
}

bool ImagePrefetch::knows(const std::string& path) const {
  return images_->decoding.count(path) != 0 || images_->decoded.count(path) != 0 || uploaded_.count(path) != 0;
}

ImagePrefetch::Decoded ImagePrefetch::Decode(const std::string& path) {
  Decoded d;
  ConfinedPath file = DataFolders::PackagedFile(path + ".png");
  if (!file) return d;
  d.file = *file;
  // A missing or broken file is left to the caller's own loader, which says what is wrong.
  std::string ignored;
  // What the upload would do on the main thread for an opaque picture (look at every pixel, then
  // convert it to the frame's format) is done here instead: while it is copied out of the
  // decoder, for a file without alpha (the backdrop), or else after it.
  d.surface.reset(DecodeImageFile(d.file, ignored, kOpaqueFormat));
  if (d.surface && d.surface->format->format == kOpaqueFormat) {
    d.opaque = true;
  } else if (d.surface && Texture::AllOpaque(d.surface.get())) {
    d.opaque = true;
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(d.surface.get(), kOpaqueFormat, 0)) d.surface.reset(converted);
  }
  return d;
}

TexturePtr ImagePrefetch::TextureFor(const std::string& path, const std::filesystem::path& file, SDL_Renderer* renderer) {
  if (auto it = uploaded_.find(path); it != uploaded_.end()) {
    if (TexturePtr shared = it->second.lock()) return shared;
    uploaded_.erase(it);
    return nullptr;  // dropped since: the caller's loader owns it from now on
  }
  // Still decoding: the caller decodes it now rather than wait; the decode is dropped when it comes.
  if (images_->decoding.erase(path)) return nullptr;
  auto it = images_->decoded.find(path);
  if (it == images_->decoded.end()) return nullptr;
  Decoded d = std::move(it->second);
  images_->decoded.erase(it);
  TexturePtr t;
  if (d.surface && d.file == file) t = plat::Texture::FromSurface(renderer, d.surface.get(), d.file.string(), d.opaque);
  if (t) uploaded_[path] = t;
  return t;
}

}  // namespace plat
