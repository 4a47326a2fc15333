#include "game/audio/sound_cache.h"

#include "game/assets/asset_manager.h"

namespace tangent {

void SoundCache::Init() {
  if (_hasInit) return;
  _hasInit = true;
  AssetManager::LoadResource<plat::AudioClipPtr>(
      "Sound/one_min_passed", [](plat::AudioClipPtr clip) { clock = std::move(clip); }, true);
}

}  // namespace tangent
