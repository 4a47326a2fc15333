#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>  // the decoder itself is in Debian's libstb

#include "platform/storage/regular_file.h"

namespace plat {
namespace {

constexpr int kDeviceFrames = 512;  // sample frames per buffer on a real device
constexpr int kDummyFrames = 128;   // on SDL's dummy driver, where only the close time matters
// Sound files are read whole (never waiting on a FIFO or a device in their place): a clip of
// the game is a few hundred KiB.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;

float Gain01(float gain) { return gain > 0 ? std::min(gain, 1.0f) : 0.0f; }  // also NaN

// Holds the device lock for a scope: the mixer's thread runs its callback under the same lock.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Converts PCM of any SDL format, channel count and rate to the mixer's stereo float frames, in
// one go (SDL's audio stream would keep back the resampler's last frames on a flush).
AudioSamplesPtr ToMixerFormat(const void* pcm, int bytes, SDL_AudioFormat format, int channels, int rate, std::string& why) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2, AudioDevice::kFrequency) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  cvt.len = frameBytes > 0 ? bytes / frameBytes * frameBytes : 0;
  std::vector<Uint8> buffer(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)) + sizeof(float) * 2);
  std::memcpy(buffer.data(), pcm, static_cast<std::size_t>(cvt.len));
  cvt.buf = buffer.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
  auto samples = std::make_shared<AudioSamples>();
  samples->data.resize(static_cast<std::size_t>(converted) / sizeof(float) / 2 * 2);
  std::memcpy(samples->data.data(), buffer.data(), samples->data.size() * sizeof(float));
  return samples;
}

bool Starts(const std::vector<std::uint8_t>& bytes, const char (&magic)[5]) { return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0; }

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (device_) return true;
  error_.clear();
  // Initialising the subsystem first tells which driver SDL picked, so the buffer can suit it.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = SDL_GetError();
      return false;
    }
    initedSubsystem_ = true;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(driver_ == "dummy" ? kDummyFrames : kDeviceFrames);
  want.callback = &AudioDevice::MixInto;
  want.userdata = this;
  channels_.assign(kFirstChannels, Channel{});
  // No changes allowed: SDL converts the mix to what the card takes, so the mixer's format is
  // fixed and clips decoded before the device opened still fit it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    error_ = SDL_GetError();
    channels_.clear();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    return false;
  }
  paused_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

double AudioDevice::Close() {
  if (!device_) return 0;
  auto start = std::chrono::steady_clock::now();
  SDL_CloseAudioDevice(device_);  // joins the mixing thread
  device_ = 0;
  channels_.clear();
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initedSubsystem_ = false;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void AudioDevice::ChooseConverters() {
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kFrequency / 2, AUDIO_F32SYS, 2, kFrequency);
}

AudioSamplesPtr AudioDevice::Decode(const std::filesystem::path& file, std::string& why) {
  ReadResult read = ReadRegularFile(file, kMaxSoundFileBytes);
  if (!read.bytes) {
    why = read.why;
    return nullptr;
  }
  const std::vector<std::uint8_t>& bytes = *read.bytes;
  if (Starts(bytes, "OggS")) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels <= 0) {
      std::free(pcm);
      why = "not a readable Ogg Vorbis stream";
      return nullptr;
    }
    AudioSamplesPtr out = ToMixerFormat(pcm, frames * channels * static_cast<int>(sizeof(short)), AUDIO_S16SYS, channels, rate, why);
    std::free(pcm);
    return out;
  }
  SDL_AudioSpec spec;
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &pcm, &length)) {
    why = Starts(bytes, "RIFF") ? std::string(SDL_GetError()) : "not a WAV or OGG file";
    return nullptr;
  }
  AudioSamplesPtr out = ToMixerFormat(pcm, static_cast<int>(length), spec.format, spec.channels, spec.freq, why);
  SDL_FreeWAV(pcm);
  return out;
}

void SDLCALL AudioDevice::MixInto(void* self, Uint8* out, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  float* mix = reinterpret_cast<float*>(out);
  const std::size_t floats = static_cast<std::size_t>(bytes) / sizeof(float);
  std::fill(mix, mix + floats, 0.0f);
  for (Channel& ch : device.channels_) {
    if (!ch.samples) continue;
    const std::vector<float>& from = ch.samples->data;
    std::size_t at = 0;
    while (at < floats) {
      if (ch.next * 2 >= from.size()) {
        if (!ch.loop || from.empty()) break;
        ch.next = 0;
      }
      const std::size_t n = std::min(floats - at, from.size() - ch.next * 2);
      const float* src = from.data() + ch.next * 2;
      for (std::size_t i = 0; i < n; ++i) mix[at + i] += src[i] * ch.gain;
      at += n;
      ch.next += n / 2;
    }
    // A finished channel keeps its samples until the main thread next looks (Playing, Play):
    // freeing here would put a heap free on the audio thread.
  }
  for (std::size_t i = 0; i < floats; ++i) mix[i] = std::clamp(mix[i], -1.0f, 1.0f);
}

int AudioDevice::FreeChannel() {
  const int n = static_cast<int>(channels_.size());
  for (int ch = 0; ch < n; ++ch) {
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (c.samples && !c.loop && c.next * 2 >= c.samples->data.size()) c.samples.reset();  // finished
    if (!c.samples) return ch;
  }
  if (n >= kMaxChannels) return -1;
  channels_.resize(static_cast<std::size_t>(std::min(n * 2, kMaxChannels)));  // growing keeps what is playing
  return n;
}

int AudioDevice::Play(const AudioSamplesPtr& samples, bool loop, float gain) {
  if (!device_) {
    error_ = "no audio device is open";
    return -1;
  }
  if (!samples) {
    error_ = "no samples";
    return -1;
  }
  Locked lock(device_);
  const int ch = FreeChannel();
  if (ch < 0) {
    error_ = "all " + std::to_string(kMaxChannels) + " channels are busy";
    return -1;
  }
  // The gain is set with the start, so not even the first buffer sounds louder than asked.
  channels_[static_cast<std::size_t>(ch)] = Channel{samples, 0, loop, Gain01(gain)};
  return ch;
}

void AudioDevice::SetGain(int channel, float gain) {
  if (!device_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  Locked lock(device_);
  channels_[static_cast<std::size_t>(channel)].gain = Gain01(gain);
}

float AudioDevice::GainOf(int channel) const {
  if (!device_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return 0;
  Locked lock(device_);
  return channels_[static_cast<std::size_t>(channel)].gain;
}

bool AudioDevice::Playing(int channel) const {
  if (!device_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
  Locked lock(device_);
  const Channel& c = channels_[static_cast<std::size_t>(channel)];
  return c.samples && (c.loop || c.next * 2 < c.samples->data.size());
}

void AudioDevice::Halt(int channel) {
  if (!device_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  AudioSamplesPtr freed;  // released after the lock, away from the mixer
  Locked lock(device_);
  freed = std::move(channels_[static_cast<std::size_t>(channel)].samples);
}

void AudioDevice::PauseAll(bool paused) {
  if (!device_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int AudioDevice::channelCount() const { return device_ ? static_cast<int>(channels_.size()) : 0; }

int AudioDevice::playingCount() const {
  int n = 0;
  for (int ch = 0; ch < channelCount(); ++ch) n += Playing(ch) ? 1 : 0;
  return n;
}

bool AudioDevice::Examine(const std::filesystem::path& file, float& length, std::string& why) {
  length = 0;
  ReadResult read = ReadRegularFile(file, kMaxSoundFileBytes);
  if (!read.bytes) {
    why = read.why;
    return false;
  }
  const std::vector<std::uint8_t>& bytes = *read.bytes;
  if (bytes.size() < 4) {
    why = "the file is too short to be a sound";
    return false;
  }
  if (Starts(bytes, "OggS")) return true;
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &size)) {
    why = Starts(bytes, "RIFF") ? std::string(SDL_GetError()) : "not a WAV or OGG file";
    return false;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes > 0 && spec.freq > 0) length = static_cast<float>(size / frameBytes) / static_cast<float>(spec.freq);
  SDL_FreeWAV(samples);
  return true;
}

}  // namespace plat
