/*
 * Plays effects and holds the music and effect mute switches, keeping flags, players, preference
 * store and listeners in step. Each inst() call runs EnsureCreated, which does its work only while
 * the object handle is empty. Mixers set before the players exist are kept in members and applied
 * once they are made.
 */
#include "game/audio/sound_tool.h"

#include "game/assets/asset_manager.h"
#include "game/core/preference_keys.h"
#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_config.h"

namespace tangent {

SoundTool& SoundTool::inst() {
  SoundTool& tool = SingletonBase<SoundTool>::inst();
  tool.EnsureCreated();
  return tool;
}

void SoundTool::EnsureCreated() {
  if (_soundGo) return;
  plat::Engine* engine = plat::Engine::Current();
  if (!engine) return;  // no engine, no players: effects play nothing
  plat::Scene& scene = engine->scene();
  plat::GameObject& go = scene.CreateObject("Sound");
  scene.DontDestroyOnLoad(go);
  // Set before the switches are applied below: their events may reach a listener that calls
  // inst(), which then returns at the first check instead of building a second object.
  _soundGo = go.handle();
  _asMusic = go.AddComponent<plat::AudioSource>().handle<plat::AudioSource>();
  _asSfx = go.AddComponent<plat::AudioSource>().handle<plat::AudioSource>();
  if (musicMixer_) _asMusic->SetOutputAudioMixerGroup(musicMixer_);
  if (sfxMixer_) _asSfx->SetOutputAudioMixerGroup(sfxMixer_);

  // Runs after the players exist, so the setters reach them as well as the flags. Each setter also
  // raises its event, so creation sends MUTE_UPDATE twice.
  SetSfxMute(PrefsKeys::IsFlagSet(plat::Prefs().GetInt(PREFS_KEY_SFX_MUTE, 0)));
  SetMusicMute(PrefsKeys::IsFlagSet(plat::Prefs().GetInt(PREFS_KEY_MUSIC_MUTE, 0)));
}

void SoundTool::PlaySoundEffect(const std::string& path, bool loop) {
  if (sfxMute_) return;
  // The clip overload tests the mute again, so muting before the clip arrives still keeps it
  // silent.
  AssetManager::LoadResource<plat::AudioClipPtr>(
      path, [this, loop](plat::AudioClipPtr clip) { PlaySoundEffect(clip, loop); }, false);
}

void SoundTool::PlaySoundEffect(const plat::AudioClipPtr& clip, bool loop) {
  if (sfxMute_ || !clip) return;
  plat::AudioSource* sfx = _asSfx.get();
  if (!sfx) return;
  if (!loop) {
    sfx->PlayOneShot(clip, 1.0f);
    return;
  }
  sfx->SetClip(clip);
  sfx->SetLoop(true);
  sfx->Play();
}

void SoundTool::SetSfxMute(bool mute) {
  sfxMute_ = mute;
  if (plat::AudioSource* sfx = _asSfx.get()) sfx->SetMute(mute);
  // The UI kit's flag has the opposite sense: mute true stores false.
  plat::ui::UIConfig::Get().soundsEnabled = !mute;
  plat::Prefs().SetInt(PREFS_KEY_SFX_MUTE, mute ? 1 : 0);
  // Sent last, so a listener that reads the flag, the player or the store finds the new value.
  SendEvent(SoundEvent::MUTE_UPDATE);
}

void SoundTool::SetMusicMute(bool mute) {
  musicMute_ = mute;
  if (plat::AudioSource* music = _asMusic.get()) music->SetMute(mute);
  plat::Prefs().SetInt(PREFS_KEY_MUSIC_MUTE, mute ? 1 : 0);
  SendEvent(SoundEvent::MUTE_UPDATE);
}

void SoundTool::SetMusicMixer(plat::AudioMixerGroupPtr group) {
  musicMixer_ = std::move(group);
  if (plat::AudioSource* music = _asMusic.get()) music->SetOutputAudioMixerGroup(musicMixer_);
}

void SoundTool::SetSfxMixer(plat::AudioMixerGroupPtr group) {
  sfxMixer_ = std::move(group);
  if (plat::AudioSource* sfx = _asSfx.get()) sfx->SetOutputAudioMixerGroup(sfxMixer_);
}

}  // namespace tangent
