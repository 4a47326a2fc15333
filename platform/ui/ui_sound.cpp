#include "platform/ui/ui_sound.h"

#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_config.h"

namespace plat::ui::UISound {
namespace {
Player& CurrentPlayer() {
  static Player player;
  return player;
}
std::vector<Request>& Log() {
  static std::vector<Request> log;
  return log;
}
// Without a player of the game's, sounds go out through the engine's audio on a player of
// the kit's own, which survives scene loads like the root.
void PlayThroughAudio(const std::string& path, float volume) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  static Handle<AudioSource> source;
  static Engine* owner = nullptr;
  if (!source || owner != engine) {
    GameObject& go = engine->scene().CreateObject("UIKitSound");
    engine->scene().DontDestroyOnLoad(go);
    source = go.AddComponent<AudioSource>().handle<AudioSource>();
    owner = engine;
  }
  if (AudioClipPtr clip = Audio::Get().LoadClip(path)) source->PlayOneShot(clip, volume);
}

}  // namespace

void SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

bool Play(const std::string& path, float volume) {
  if (!UIConfig::soundsEnabled || path.empty()) return false;
  auto& log = Log();
  if (log.size() >= 256) log.erase(log.begin());
  log.push_back({path, volume});
  if (CurrentPlayer()) CurrentPlayer()(path, volume);
  else PlayThroughAudio(path, volume);
  return true;
}

const std::vector<Request>& requests() { return Log(); }
void ClearRequests() { Log().clear(); }

}  // namespace plat::ui::UISound
