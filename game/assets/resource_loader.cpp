/*
 * Fetches packaged resources by path, one specialization per kind: text and bytes are wrapped here
 * in shared read-only objects, the other kinds are passed on as the platform returns them.
 */
#include "game/assets/resource_loader.h"

#include <utility>

#include "platform/audio/audio.h"
#include "platform/resources/resources.h"

namespace tangent {

TextAssetPtr ResourceLoader<TextAssetPtr>::Load(const std::string& path) {
  auto text = plat::Resources::Get().LoadText(path);
  // The text is moved, not copied. An empty file that loads still gives an object; only an empty
  // optional becomes null.
  return text ? std::make_shared<const TextAsset>(TextAsset{std::move(*text)}) : nullptr;
}

BytesAssetPtr ResourceLoader<BytesAssetPtr>::Load(const std::string& path) {
  auto bytes = plat::Resources::Get().LoadBytes(path);
  return bytes ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)) : nullptr;
}

plat::TexturePtr ResourceLoader<plat::TexturePtr>::Load(const std::string& path) {
  return plat::Resources::Get().LoadTexture(path);
}

plat::SpritePtr ResourceLoader<plat::SpritePtr>::Load(const std::string& path) {
  return plat::Resources::Get().LoadSprite(path);
}

plat::AudioClipPtr ResourceLoader<plat::AudioClipPtr>::Load(const std::string& path) {
  return plat::Audio::Get().LoadClip(path);
}

}  // namespace tangent
