#include "platform/ui/ui_sound.h"

#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_kit.h"

namespace plat::ui::UISound {
namespace {
// Without a player of the game's, sounds go out through the engine's audio on a player of
// the kit's own, which survives scene loads like the root. Not while the engine ends: the
// scene that would hold the player is gone.
void PlayThroughAudio(UIKit& kit, const std::string& path, float volume) {
  Engine* engine = Engine::Current();
  if (!engine || kit.ending) return;
  UIKit::Sound& state = kit.sound;
  if (!state.source) {
    GameObject& go = engine->scene().CreateObject("UIKitSound");
    engine->scene().DontDestroyOnLoad(go);
    state.source = go.AddComponent<AudioSource>().handle<AudioSource>();
  }
  if (AudioClipPtr clip = Audio::Get().LoadClip(path)) state.source->PlayOneShot(clip, volume);
}

}  // namespace

void SetPlayer(Player player) { UIKit::Get().sound.player = std::move(player); }

bool Play(const std::string& path, float volume) {
  if (!UIConfig::Get().soundsEnabled || path.empty()) return false;
  UIKit& kit = UIKit::Get();
  auto& log = kit.sound.requests;
  if (log.size() >= 256) log.erase(log.begin());
  log.push_back({path, volume});
  if (kit.sound.player) kit.sound.player(path, volume);
  else PlayThroughAudio(kit, path, volume);
  return true;
}

const std::vector<Request>& requests() { return UIKit::Get().sound.requests; }
void ClearRequests() { UIKit::Get().sound.requests.clear(); }

}  // namespace plat::ui::UISound
