#include "game/audio/sound_cache.h"

#include "game/assets/asset_manager.h"
#include "game/core/per_run.h"

namespace tangent {

void SoundCache::Init() {
  if (_hasInit) return;
  _hasInit = true;
  // The clips are this run's: they go before the audio module that made them, and the next
  // run starts the cache again.
  ResetWhenRunEnds([] {
    click.reset();
    clock.reset();
    _hasInit = false;
  });
  AssetManager::LoadResource<plat::AudioClipPtr>(
      "Sound/one_min_passed", [](plat::AudioClipPtr clip) { clock = std::move(clip); }, true);
}

}  // namespace tangent
