/*
 * Fixes a clip's path and file at construction, while samples and length are replaced together
 * after a decode.
 */
#include "platform/audio/audio_clip.h"

#include <utility>

namespace plat {

AudioClip::AudioClip(std::string path, std::filesystem::path file, float length)
    : path_(std::move(path)), file_(std::move(file)), length_(length) {}

void AudioClip::SetSamples(AudioSamplesPtr samples, float length) {
  samples_ = std::move(samples);
  length_ = length;
}

}  // namespace plat
