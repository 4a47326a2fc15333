#pragma once
// A sound loaded from the packaged resources ("Sound/btnClick" from Sound/btnClick.wav or .ogg).
// Clips are shared: players, the game's sound cache and the audio module's own cache hold the
// same clip through AudioClipPtr.
//
// The decoded samples exist only while an audio device is open and belong to the audio module,
// which drops them when it closes the device. A clip that outlives its engine keeps its path,
// file and length and plays nothing until a later engine decodes it again.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace plat {

class AudioClip {
 public:
  // length: seconds of sound; 0 when unknown (an OGG file examined without a device).
  AudioClip(std::string path, std::filesystem::path file, float length);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The extension-less resource path the clip was asked for by.
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  // Seconds.
  float length() const { return length_; }

  // ---- kept by the audio module ----
  const AudioSamplesPtr& samples() const { return samples_; }
  void SetSamples(AudioSamplesPtr samples, float length);
  void DropSamples() { samples_.reset(); }

 private:
  std::string path_;
  std::filesystem::path file_;
  float length_;
  AudioSamplesPtr samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace plat
