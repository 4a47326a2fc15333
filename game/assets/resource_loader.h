#pragma once
// How each kind of packaged resource is loaded, for the asset manager: Load gives the resource
// or null when there is none.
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
  static TextAssetPtr Load(const std::string& path);
};
template <>
struct ResourceLoader<BytesAssetPtr> {
  static BytesAssetPtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::TexturePtr> {
  static plat::TexturePtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::SpritePtr> {
  static plat::SpritePtr Load(const std::string& path);
};
template <>
struct ResourceLoader<plat::AudioClipPtr> {
  static plat::AudioClipPtr Load(const std::string& path);
};

}  // namespace tangent
