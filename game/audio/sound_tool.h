#pragma once
// The game's audio service: the persistent object "Sound" with its two players (music first,
// then effects), one-shot effects by packaged path or by clip, and the mute switches, which are
// kept in the preference store ("sfx_mute", "music_mute"; 1 means muted).
//
// Muting the effects also silences the UI kit's own button sounds, and silences what is already
// sounding on the effect player (it comes back if unmuted while still playing). Each mute change
// is written to the store at once and raises SoundEvent::MUTE_UPDATE with no parameter.
//
// Created on first use: the "Sound" object is made in the running engine, and the stored
// switches are read and applied (which writes them back). The service belongs to that engine
// run (see SingletonBase): when it ends, the service goes with it (listeners, mixers and all), and the
// next run's first use builds a fresh one.
//
// Main thread only.
#include <map>
#include <string>

#include "game/core/model_base.h"
#include "game/core/preference_keys.h"
#include "game/core/singleton_base.h"
#include "game/audio/sound_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/scene/game_object.h"

namespace tangent {

class SoundTool : public ModelBase, public SingletonBase<SoundTool> {
 public:
  // The store's keys, spelled once in preference_keys.h.
  static constexpr const char* PREFS_KEY_SFX_MUTE = PrefsKeys::SFX_MUTE;
  static constexpr const char* PREFS_KEY_MUSIC_MUTE = PrefsKeys::MUSIC_MUTE;

  // The run's service, with its players made in the running engine on first use.
  static SoundTool& inst();

  // Loads the clip at `path` through the asset manager and plays it; nothing at all (not even
  // the load) while effects are muted.
  void PlaySoundEffect(const std::string& path, bool loop = false);
  // A one-shot at volume 1 over whatever is sounding, or with `loop` the effect player's own
  // looping clip (replacing the one before). Nothing while muted or for a null clip.
  void PlaySoundEffect(const plat::AudioClipPtr& clip, bool loop = false);

  void SetSfxMute(bool mute);
  void SetMusicMute(bool mute);
  bool sfxMute() const { return sfxMute_; }
  bool musicMute() const { return musicMute_; }

  const plat::AudioMixerGroupPtr& musicMixer() const { return musicMixer_; }
  void SetMusicMixer(plat::AudioMixerGroupPtr group);
  const plat::AudioMixerGroupPtr& sfxMixer() const { return sfxMixer_; }
  void SetSfxMixer(plat::AudioMixerGroupPtr group);

  // The players (null when no engine runs).
  plat::AudioSource* musicPlayer() const { return _asMusic.get(); }
  plat::AudioSource* sfxPlayer() const { return _asSfx.get(); }

 private:
  friend class SingletonBase<SoundTool>;
  SoundTool() = default;
  // Builds the "Sound" object and applies the stored switches, once per engine.
  void EnsureCreated();

  plat::Handle<plat::GameObject> _soundGo;
  plat::Handle<plat::AudioSource> _asMusic;
  plat::Handle<plat::AudioSource> _asSfx;
  std::map<std::string, plat::AudioClipPtr> audioDic;  // clips by name (the game keeps none yet)
  bool musicMute_ = false;
  bool sfxMute_ = false;
  plat::AudioMixerGroupPtr musicMixer_;
  plat::AudioMixerGroupPtr sfxMixer_;
};

}  // namespace tangent
