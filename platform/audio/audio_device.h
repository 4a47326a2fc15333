#pragma once
// The sound output on SDL's own audio: one output device, a small mixer of our own and the
// decoders (SDL's WAV reader, stb_vorbis for OGG). The game plays short one-shots only, so the
// mixer is a list of channels summed into SDL's buffer with a gain each; everything a clip
// holds is converted once, at decode, to the mixer's format (32-bit float stereo at 44.1 kHz),
// and SDL converts the mix to whatever the sound card takes.
//
// The mixing runs on SDL's audio thread under the device lock; every call here takes the lock,
// so the main thread and the mixer never see a channel half-changed. Channels hold their
// samples shared, so a clip freed while it sounds never leaves the mixer reading freed memory.
//
// Closing is the slow part of shutdown: SDL joins its mixing thread, and on the dummy driver
// that takes about 2.3 buffer periods. The buffer is therefore small: 512 frames on a real
// device (11.6 ms, also good for the latency of a tap's sound) and 128 frames on SDL's dummy
// driver, where nothing is heard and a close takes 5 ms.
#include <SDL_audio.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Decoded sound in the mixer's format: interleaved stereo float frames.
struct AudioSamples {
  std::vector<float> data;  // left, right, left, right, ...
  std::size_t frames() const { return data.size() / 2; }
};
using AudioSamplesPtr = std::shared_ptr<const AudioSamples>;

class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;  // Hz, the mixer's rate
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
  bool isOpen() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }
  const std::string& error() const { return error_; }

  // Decodes a WAV or OGG file into the mixer's format; null, with `why` set, when the file is
  // not a sound that can be read. Needs no open device.
  static AudioSamplesPtr Decode(const std::filesystem::path& file, std::string& why);
  // SDL picks its sample converters (and reads the CPU's features) at its first conversion,
  // without a lock: a first conversion while another thread is inside SDL can find no converter
  // ("No conversion from source format to float available") and lose every sound of the run.
  // Called once on the main thread before any other thread starts, it makes that choice early.
  static void ChooseConverters();
  // Seconds that samples sound.
  static float LengthOf(const AudioSamples& samples) { return static_cast<float>(samples.frames()) / kFrequency; }

  // Starts `samples` on a free channel at `gain` (0..1), adding channels when every one is
  // busy. Returns the channel, or -1 with error() set.
  int Play(const AudioSamplesPtr& samples, bool loop, float gain);
  void SetGain(int channel, float gain);
  float GainOf(int channel) const;
  bool Playing(int channel) const;
  void Halt(int channel);
  void PauseAll(bool paused);
  bool paused() const { return paused_; }
  int channelCount() const;
  int playingCount() const;

  // Checks a sound file without decoding it for a device: WAV files are read in full and give
  // their length; OGG files are checked by signature and give length 0. False, with `why` set,
  // for anything else.
  static bool Examine(const std::filesystem::path& file, float& length, std::string& why);

 private:
  struct Channel {
    AudioSamplesPtr samples;  // null: free
    std::size_t next = 0;     // the next frame to mix
    bool loop = false;
    float gain = 1;
  };
  // SDL's callback: mixes every sounding channel into `out` (stereo float frames).
  static void SDLCALL MixInto(void* self, Uint8* out, int bytes);
  int FreeChannel();  // under the lock

  SDL_AudioDeviceID device_ = 0;
  bool initedSubsystem_ = false;
  bool paused_ = false;
  std::string driver_;
  std::string error_;
  std::vector<Channel> channels_;  // guarded by the device lock once the device is open
};

}  // namespace plat
