/*
 * Holds a player's clip and gain settings and leaves the sounding itself to the Audio module. Play
 * and PlayOneShot refuse a null clip first and an inactive component second, and only then reach
 * the module. Each setter that affects gain stores its value before it calls
 * Audio::VolumesChanged, so gain() already gives the new result by then. The paths that end or
 * query sound use Audio::Find and accept that there may be no module.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace plat {
namespace {

// NaN is tested first because std::clamp would hand it back: its comparisons with both bounds are
// false.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSource::~AudioSource() {
  // OnDestroy has normally run already; this covers a source destroyed with its scene.
  if (Audio* audio = Audio::Find()) audio->Stop(*this, true);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  Audio::VolumesChanged();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Audio::VolumesChanged();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
  group_ = std::move(group);
  Audio::VolumesChanged();
}

float AudioSource::gain() const {
  if (mute_) return 0;
  return volume_ * (group_ ? group_->gain() : 1.0f);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on \"") + gameObject().name() + "\": cannot " + what + " while the player is disabled or inactive");
  return false;
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\": Play without a clip");
    return;
  }
  if (CanPlay("Play")) Audio::Get().Play(*this, clip_, false, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\": PlayOneShot without a clip");
    return;
  }
  // Only the lower end is bounded: a scale of 2 stays 2, while a negative or NaN scale becomes 0
  // and the one-shot is still handed over.
  if (CanPlay("PlayOneShot")) Audio::Get().Play(*this, clip, true, std::max(0.0f, std::isnan(volumeScale) ? 0.0f : volumeScale));
}

void AudioSource::Stop() {
  if (Audio* audio = Audio::Find()) audio->Stop(*this, true);
}

bool AudioSource::isPlaying() const {
  Audio* audio = Audio::Find();
  return audio && audio->IsPlaying(*this);
}

void AudioSource::Awake() { Audio::Get(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace plat
