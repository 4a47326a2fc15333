/*
 * Sets a group's volume and mute, then has the audio module recompute the gain of sounding voices.
 */
#include "platform/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"

namespace plat {

void AudioMixerGroup::SetVolume(float volume) {
  // std::clamp would let NaN through, so it becomes silence first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Audio::VolumesChanged();
}

void AudioMixerGroup::SetMute(bool mute) {
  mute_ = mute;
  Audio::VolumesChanged();
}

}  // namespace plat
