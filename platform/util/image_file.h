#pragma once
// Image files in and out: PNG (and the other formats stb_image reads: JPEG, BMP, TGA, GIF)
// decoded into RGBA32 surfaces, and surfaces encoded as PNG. stb_image and stb_image_write
// (Debian's libstb, which ImGui already needs) do the work: one library with no further
// dependencies, where SDL_image would bring seven more (TIFF, WebP, JPEG, ...) into every start.
// Safe to call from several threads at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace plat::ImageFile {

// An RGBA32 surface of the picture (free it with SDL_FreeSurface), or null with `why` set.
// Files are read by DecodeImageFile (platform/render/texture.h), which refuses what is no
// regular file or too large before it gets here.
// With `opaqueFormat` (a 32-bit SDL pixel format; 0 for none), a picture whose file has no
// alpha channel comes in that format instead, converted as it is copied out of the decoder.
SDL_Surface* Decode(const void* bytes, std::size_t size, std::string& why, std::uint32_t opaqueFormat = 0);

// The surface as PNG bytes; false, with `why` set, when it cannot be encoded.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& why);
// Writes the surface as a PNG file (the file is written in one go; no partial rename).
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& why);

}  // namespace plat::ImageFile
