#pragma once
// The audio module: clips from the packaged resources, the sound device, what every player
// has sounding (its voices), and a log of every play.
//
// The device opens lazily, at the first clip load or play, and only when the engine's
// configuration allows sound (tests of pure logic run without one; headless runs get SDL's
// dummy driver). Without a device (sound off, or opening failed, which logs one warning)
// everything behaves the same, silently: plays are logged, and a voice sounds for its clip's
// length on the engine's real-time clock, which is the virtual one under --fixed-dt, so
// isPlaying reads the same in headless tests. A voice whose length is unknown (an OGG clip
// examined without a device) sounds until the end of the frame it started in.
//
// Each voice remembers its player, so a change of the player's volume or mute, or of its
// output group, reaches what is already sounding at once. The device's channels grow when
// every one is busy, so one-shots never cut each other.
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/module.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_play_log.h"

namespace plat {

class AudioSource;

enum class AudioDeviceState {
  Off,     // the engine runs without sound; the device is never opened
  Closed,  // not needed yet
  Open,
  Failed,  // opening failed; sounds are silent for the rest of the run
};
const char* AudioDeviceStateName(AudioDeviceState state);

class Audio : public Module {
 public:
  Audio();
  ~Audio() override;

  static constexpr const char* kMissingMessage =
      "No audio: sounds play through a running engine; make a plat::Engine first.";
  // The current engine's audio module, created on first use.
  static Audio& Get();
  // The current engine's audio module if it has been created, else null.
  static Audio* Find();
  // Re-applies every sounding voice's gain; players and groups call it when they change.
  static void VolumesChanged();

  // The clip at an extension-less path (.wav, then .ogg), cached by path. Null with a warning
  // when there is no such clip, null with an error when the file is not a readable sound.
  AudioClipPtr LoadClip(std::string_view path);
  // The same on a later frame, on the main thread; never calls `done` inside this call.
  void LoadClipAsync(std::string path, std::function<void(AudioClipPtr)> done);
  // Forgets the cache; clips still held elsewhere keep working.
  void ClearCache() { cache_.clear(); }

  AudioDeviceState deviceState() const { return state_; }
  // Opens the device if sound is allowed and it has not been tried; true when it is open.
  bool EnsureDevice();
  const AudioDevice& device() const { return device_; }

  // ---- voices, for AudioSource ----
  // Starts `clip` for `source`: a one-shot at volumeScale, or the source's own clip (looping
  // if the source loops), which replaces the source's earlier own clip.
  void Play(AudioSource& source, const AudioClipPtr& clip, bool oneShot, float volumeScale);
  // Ends the source's own clip, and its one-shots too when asked.
  void Stop(const AudioSource& source, bool oneShotsToo);
  bool IsPlaying(const AudioSource& source);
  // The device channels of the source's sounding voices (none without a device).
  std::vector<int> ChannelsOf(const AudioSource& source);
  int voiceCount();

  const AudioPlayLog& playLog() const { return log_; }
  void ClearPlayLog() { log_.Clear(); }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct Voice {
    const AudioSource* source;
    AudioClipPtr clip;
    bool oneShot;
    float volumeScale;
    int channel;      // -1: no device channel, timed by the clock instead
    double endsAt;    // real seconds; for clock-timed voices
    bool lengthKnown;
  };

  AudioClipPtr MakeClip(std::string path, const std::filesystem::path& file);
  bool DecodeInto(const AudioClipPtr& clip);
  void Forget(bool endOfFrame);
  void ApplyVolumes();
  std::string ProbeJson() const;

  AudioDeviceState state_;
  AudioDevice device_;
  std::map<std::string, AudioClipPtr, std::less<>> cache_;
  std::vector<std::weak_ptr<AudioClip>> decoded_;  // every clip holding samples of this device
  std::vector<Voice> voices_;
  AudioPlayLog log_;
  bool paused_ = false;
  double pausedAt_ = 0;
};

}  // namespace plat
