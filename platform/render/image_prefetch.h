#pragma once
// ImagePrefetch: packaged PNG images decoded on worker threads before anything draws them, so
// the decoding of the first picture overlaps the start of the display instead of stalling the
// frame that first draws it. The application starts it before the engine opens the display and
// hands it to the engine as a module (Engine::Add<ImagePrefetch>(std::move(started))); the
// texture loaders then ask it first. A decoded image is uploaded on the main thread, where the
// renderer lives, when it is first asked for; one that nobody asks for is dropped with the
// module. Asking before its worker is done waits for it, which costs no more than decoding it
// there and then.
#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/render/texture.h"

namespace plat {

class ImagePrefetch : public Module {
 public:
  ImagePrefetch() = default;
  // Starts one worker per resource path ("UI/Home/backdrop", the packaged file with ".png").
  explicit ImagePrefetch(const std::vector<std::string>& paths);
  ImagePrefetch(ImagePrefetch&& started) noexcept;
  ImagePrefetch& operator=(ImagePrefetch&&) = delete;
  ~ImagePrefetch() override;  // waits for the workers still decoding

  // The texture of `path` decoded from `file` (the file the caller would decode itself), made
  // once and shared while anything holds it; null when `path` was not prefetched, came from
  // another file (an overlay folder) or did not decode, and the caller loads it its own way.
  TexturePtr TextureFor(const std::string& path, const std::filesystem::path& file, SDL_Renderer* renderer);

  // Whether TextureFor may have `path`: it was prefetched, and not dropped since its upload.
  bool knows(const std::string& path) const { return decodes_.count(path) != 0 || uploaded_.count(path) != 0; }

 private:
  struct Decoded {
    std::filesystem::path file;
    SDL_Surface* surface = nullptr;  // owned; null when the file is missing or does not decode
    bool opaque = false;             // every pixel opaque: then in kOpaqueFormat
  };
  // The format an opaque picture is decoded into: a software renderer's offscreen frame is drawn
  // in it (its first texture format), so the upload then converts nothing and the picture is
  // stretched straight into the frame. A window's frame may have another; the upload converts
  // to that as it would have anyway.
  static constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_ARGB8888;
  static Decoded Decode(const std::string& path);

  std::map<std::string, std::future<Decoded>> decodes_;
  std::map<std::string, std::weak_ptr<plat::Texture>> uploaded_;
};

}  // namespace plat
