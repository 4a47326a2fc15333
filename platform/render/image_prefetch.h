#pragma once
// ImagePrefetch: packaged PNG images decoded on the worker pool before anything draws them, so
// the decoding of the first picture overlaps the start of the display instead of stalling the
// frame that first draws it. The application starts it before the engine opens the display and
// hands it to the engine as a module (Engine::Add<ImagePrefetch>(std::move(started))); the
// texture loaders then ask it first. A decoded image reaches the main thread as the pool's
// completion (delivered when the first scene is built and at the start of every frame) and is
// uploaded there, where the renderer lives, when it is first asked for; one that nobody asks
// for is dropped with the module. The main thread never waits for a decode: asking before it
// has come leaves the image to the caller's own loader (no dearer than before there was a
// prefetch), and the late decode is dropped.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/render/texture.h"

namespace plat {

class ImagePrefetch : public Module {
 public:
  ImagePrefetch() = default;
  // Posts one decode per resource path ("UI/Home/backdrop", the packaged file with ".png") to
  // the current worker pool.
  explicit ImagePrefetch(const std::vector<std::string>& paths);
  ImagePrefetch(ImagePrefetch&& started) noexcept = default;
  ImagePrefetch& operator=(ImagePrefetch&&) = delete;
  ~ImagePrefetch() override = default;  // decodes still under way are dropped when they come

  // The texture of `path` decoded from `file` (the file the caller would decode itself), made
  // once and shared while anything holds it; null when `path` was not prefetched, came from
  // another file (an overlay folder) or did not decode, and the caller loads it its own way.
  TexturePtr TextureFor(const std::string& path, const std::filesystem::path& file, SDL_Renderer* renderer);

  // Whether TextureFor may have `path`: it was prefetched, and not dropped since its upload.
  bool knows(const std::string& path) const;
  // Whether the decode of `path` has reached the main thread.
  bool decoded(const std::string& path) const { return images_->decoded.count(path) != 0; }

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct Decoded {
    std::filesystem::path file;
    std::unique_ptr<SDL_Surface, FreeSurface> surface;  // null when the file is missing or does not decode
    bool opaque = false;                                // every pixel opaque: then in kOpaqueFormat
  };
  // The format an opaque picture is decoded into: a software renderer's offscreen frame is drawn
  // in it (its first texture format), so the upload then converts nothing and the picture is
  // stretched straight into the frame. A window's frame may have another; the upload converts
  // to that as it would have anyway.
  static constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_ARGB8888;
  static Decoded Decode(const std::string& path);
  // What the completions reach; shared, since the module moves into the engine meanwhile.
  struct Images {
    std::set<std::string> decoding;
    std::map<std::string, Decoded> decoded;
  };

  std::shared_ptr<Images> images_ = std::make_shared<Images>();
  std::map<std::string, std::weak_ptr<plat::Texture>> uploaded_;
};

}  // namespace plat
