#pragma once
// A player on a game object. It has one clip of its own, played by Play() (looping when loop()
// is set, restarted by a second Play), and any number of one-shots started by PlayOneShot,
// which overlap each other and the own clip without cutting anything.
//
// Everything sounding from the player follows its volume, its mute and its output group as
// they change: muting silences what is already playing (it goes on, inaudible) and unmuting
// brings it back where it has got to. A muted player still plays, so the audio module's play
// log records it.
//
// Stop(), disabling the component or destroying it ends everything sounding from it.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/scene/component.h"

namespace plat {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next Play; what is sounding goes on.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  // Linear gain 0..1 (clamped), applied at once to what is sounding.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  const AudioMixerGroupPtr& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

  // Plays the own clip from the start, replacing the own clip's earlier play (one-shots go
  // on). A warning, and nothing else, when there is no clip or the component is not active.
  void Play();
  // Plays `clip` once at volume() * volumeScale, over whatever is already sounding.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Ends the own clip and every one-shot of this player.
  void Stop();
  // Whether anything of this player (own clip or a one-shot) is still sounding.
  bool isPlaying() const;

  // What this player contributes to a sound's gain: 0 when muted, else volume x group gain.
  float gain() const;

  void Awake() override;  // makes sure the audio module (and its probe) exists
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what) const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  AudioMixerGroupPtr group_;
};

}  // namespace plat
