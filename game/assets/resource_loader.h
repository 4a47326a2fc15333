#pragma once
// How each kind of packaged resource is loaded, for the asset manager: Load gives the resource
// or null when there is none; Prepare makes, at request time, what the loader needs, because an
// asynchronous load runs later inside an engine module's frame hook, where no other module may
// be created for the first time.
//
// Resource kinds: TextAssetPtr, BytesAssetPtr, plat::TexturePtr, plat::SpritePtr,
// plat::AudioClipPtr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace tangent {

// A packaged text file (.txt, .json, .xml, .bytes, .csv).
struct TextAsset {
  std::string text;
};
using TextAssetPtr = std::shared_ptr<const TextAsset>;
// A packaged file's bytes.
using BytesAssetPtr = std::shared_ptr<const std::vector<std::uint8_t>>;

template <class T>
struct ResourceLoader;
template <>
struct ResourceLoader<TextAssetPtr> {
  static void Prepare() {}
  static TextAssetPtr Load(const std::string& path);
};
template <>
struct ResourceLoader<BytesAssetPtr> {
  static void Prepare() {}
  static BytesAssetPtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::TexturePtr> {
  static void Prepare() {}
  static plat::TexturePtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::SpritePtr> {
  static void Prepare() {}
  static plat::SpritePtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::AudioClipPtr> {
  static void Prepare();  // brings the audio module
  static plat::AudioClipPtr Load(const std::string& path);
};

}  // namespace tangent
