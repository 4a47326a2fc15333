#pragma once
// Packaged resources, addressed by slash-separated paths without extension ("Sound/btnClick",
// "StageData/map3"). The file is found in the packaged data folder by trying the extensions of
// the kind asked for. A missing resource gives null (and a warning); nothing throws.
//
// Loads are synchronous, or asynchronous: an async load completes on a later frame, on the main
// thread, never inside the call that asked for it. Textures are cached per path, so every
// sprite of one image shares one texture; the cache lives as long as the engine (textures
// belong to its renderer).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/module.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace plat {

class Resources : public Module {
 public:
  int order() const override { return -100; }  // async results arrive before any Update

  static constexpr const char* kMissingMessage =
      "No resources: packaged resources load through a running engine; make a plat::Engine first.";
  // The engine's resources (the module of the current engine).
  static Resources& Get();

  // The packaged file for this path with the first extension that exists ("" tries the path as
  // it stands). Empty when absent or when the path would leave the packaged folder.
  static std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<const char*> extensions);

  // Text files: .txt, .json, .xml, .bytes, .csv, or the exact name.
  std::optional<std::string> LoadText(std::string_view path);
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // Images: .png, .jpg.
  TexturePtr LoadTexture(std::string_view path);
  SpritePtr LoadSprite(std::string_view path, float pixelsPerUnit = 100);
  // A texture from image bytes (PNG or JPEG) that came from elsewhere: a download, a file of the
  // writable data folder. Not cached. Null, with an error naming `what`, when they do not decode.
  TexturePtr DecodeTexture(std::span<const std::uint8_t> bytes, std::string_view what);
  // Fonts: .ttf, .otf, .ttc. Returns the file; the text renderer opens it.
  std::optional<std::filesystem::path> FindFont(std::string_view path);

  // Asynchronous forms: the callback runs on a later frame, on the main thread, with the result
  // (null / empty when missing).
  void LoadTextAsync(std::string path, std::function<void(std::optional<std::string>)> done);
  void LoadTextureAsync(std::string path, std::function<void(TexturePtr)> done);
  // Runs `work` on a later frame; the other async forms are built on it, and other modules
  // (audio) use it for their own kinds.
  void Defer(std::function<void()> work);

  void BeforeUpdate() override;
  void ClearCache() { textures_.clear(); }
  // Forgets the cached textures that nothing else holds any more (a sprite, a renderer, a
  // label), so their memory goes; returns how many. The rest stay cached.
  int UnloadUnusedAssets();

 private:
  std::map<std::string, TexturePtr, std::less<>> textures_;
  struct Deferred {
    int askedOnFrame;
    std::function<void()> work;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace plat
