#pragma once
// A GPU (or software renderer) texture. Owns its SDL_Texture; shared by sprites, labels and
// the UI kit through TexturePtr, so a texture lives as long as anything draws it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace plat {

class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return texture_; }
  // Unique to this texture in the process, so a texture made later at the same address is
  // never taken for this one.
  std::uint64_t serial() const { return serial_; }
  // Every texel fully opaque (known for textures made from surfaces): drawn untinted at full
  // opacity it needs no blending.
  bool opaque() const { return opaque_; }
  // Sets SDL's blend mode for a draw at vertex alpha `alpha` (0..255): none where blending would
  // change nothing.
  void UseBlendFor(std::uint8_t alpha) const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Uploads a surface (any format) as a blended texture; null, with an error logged, on failure.
  // `knownOpaque`: the caller has already found every pixel opaque with AllOpaque (a decoding
  // worker does, off the main thread), so the upload does not look at every pixel again.
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& what,
                                              bool knownOpaque = false);
  // Whether every pixel of the surface is fully opaque; false when that cannot be told cheaply.
  static bool AllOpaque(const SDL_Surface* surface);
  // Uploads pixels made by code: `rgba` holds width x height pixels, rows top first, four bytes
  // each (red, green, blue, alpha). Null, with an error naming `what` logged, when the size is
  // wrong or the upload fails.
  static std::shared_ptr<Texture> FromRgba(SDL_Renderer* renderer, int width, int height,
                                           std::span<const std::uint8_t> rgba, const std::string& what);
  // Decodes an image file's bytes (PNG or JPEG; the size and format are the image's) and
  // uploads it; null, with an error naming `what` logged, for empty or undecodable bytes.
  static std::shared_ptr<Texture> FromImageBytes(SDL_Renderer* renderer, std::span<const std::uint8_t> bytes, const std::string& what);

 private:
  SDL_Texture* texture_;
  int width_, height_;
  std::uint64_t serial_;
  bool opaque_ = false;
  mutable bool blending_ = true;  // the blend mode last set on the SDL texture
};

using TexturePtr = std::shared_ptr<Texture>;

// The largest picture file decoded: far above any packaged picture, far below what would hurt.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// Decodes a picture file (PNG or JPEG) into a surface the caller frees; null with `why` set when
// the file is no regular file (a FIFO or a device is refused without blocking), is larger than
// kMaxImageFileBytes, or cannot be decoded. Safe on any thread.
SDL_Surface* DecodeImageFile(const std::filesystem::path& file, std::string& why, std::uint32_t opaqueFormat = 0);
// The 32-bit pixel format a software renderer draws into (its window's, or an offscreen frame's),
// in which an opaque picture is stretched straight into the frame; 0 for a renderer that draws
// through a graphics driver, or a frame of another pixel size.
std::uint32_t OpaquePictureFormat(SDL_Renderer* renderer);

}  // namespace plat
