#pragma once
// The sound output on SDL_mixer: the device, its mixing channels and the decoders. SDL_mixer
// keeps one device per process, so one AudioDevice is open at a time (the audio module's).
//
// Closing is the slow part of shutdown: SDL joins its mixing thread, and on the dummy driver
// that takes about 2.3 buffer periods (55 ms with 1024 frames at 44.1 kHz). The buffer is
// therefore small: 512 frames on a real device (11.6 ms, also good for the latency of a tap's
// sound) and 128 frames on SDL's dummy driver, where nothing is heard and a close takes 5 ms.
#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace plat {

class AudioDevice {
 public:
  static constexpr int kFirstChannels = 16;
  static constexpr int kMaxChannels = 256;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output (the driver SDL_AUDIODRIVER names, if set). False, with error()
  // set, when there is none.
  bool Open();
  // Halts every channel and closes; returns the milliseconds the close took.
  double Close();
  bool isOpen() const { return open_; }
  const std::string& driver() const { return driver_; }
  const std::string& error() const { return error_; }

  // Decodes a WAV or OGG file into samples for this device; null, with `why` set, when the
  // file is not a sound SDL_mixer can read.
  Mix_Chunk* Decode(const std::filesystem::path& file, std::string& why);
  // Seconds a chunk of this device sounds.
  float LengthOf(const Mix_Chunk& chunk) const;
  // Frees decoded samples (halting any channel that plays them); null is ignored.
  static void Free(Mix_Chunk* chunk);

  // Starts `chunk` on a free channel at `gain` (0..1), adding channels when every one is busy.
  // Returns the channel, or -1 with error() set.
  int Play(Mix_Chunk& chunk, bool loop, float gain);
  void SetGain(int channel, float gain);
  bool Playing(int channel) const;
  void Halt(int channel);
  void PauseAll(bool paused);
  int channelCount() const;
  int playingCount() const;

  // Checks a sound file without a device (none is open, or none may be): WAV files are read
  // in full and give their length; OGG files are checked by signature and give length 0
  // (decoding them needs the device). False, with `why` set, for anything else.
  static bool Examine(const std::filesystem::path& file, float& length, std::string& why);

 private:
  int FreeChannel();

  bool open_ = false;
  bool initedSubsystem_ = false;
  std::string driver_;
  std::string error_;
  int frequency_ = 0;
  int frameBytes_ = 0;  // bytes per sample frame (all channels)
};

}  // namespace plat
