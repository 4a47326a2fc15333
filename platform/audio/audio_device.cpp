#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/storage/regular_file.h"

namespace plat {
namespace {

constexpr int kFrequency = 44100;     // Hz
constexpr int kDeviceFrames = 512;    // sample frames per buffer on a real device
constexpr int kDummyFrames = 128;     // on SDL's dummy driver, where only the close time matters
// Sound files are read whole (never waiting on a FIFO or a device in their place): a clip of
// the game is a few hundred KiB.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;

int MixerVolume(float gain) {
  if (!(gain > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (open_) return true;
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
  Mix_Init(MIX_INIT_OGG);
  const int frames = driver_ == "dummy" ? kDummyFrames : kDeviceFrames;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, frames) != 0) {
    error_ = Mix_GetError();
    Mix_Quit();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  frequency_ = freq;
  frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  Mix_AllocateChannels(kFirstChannels);
  open_ = true;
  return true;
}

double AudioDevice::Close() {
  if (!open_) return 0;
  auto start = std::chrono::steady_clock::now();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initedSubsystem_ = false;
  open_ = false;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Mix_Chunk* AudioDevice::Decode(const std::filesystem::path& file, std::string& why) {
  if (!open_) {
    why = "no audio device is open";
    return nullptr;
  }
  ReadResult read = ReadRegularFile(file, kMaxSoundFileBytes);
  if (!read.bytes) {
    why = read.why;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // the chunk keeps its own samples
  if (!chunk) why = Mix_GetError();
  return chunk;
}

float AudioDevice::LengthOf(const Mix_Chunk& chunk) const {
  if (frequency_ <= 0 || frameBytes_ <= 0) return 0;
  return static_cast<float>(chunk.alen / frameBytes_) / static_cast<float>(frequency_);
}

void AudioDevice::Free(Mix_Chunk* chunk) {
  if (chunk) Mix_FreeChunk(chunk);
}

int AudioDevice::FreeChannel() {
  const int n = channelCount();
  for (int ch = 0; ch < n; ++ch)
    if (!Mix_Playing(ch)) return ch;  // only this thread starts channels, so it stays free
  if (n >= kMaxChannels) return -1;
  Mix_AllocateChannels(std::min(n * 2, kMaxChannels));  // growing keeps what is playing
  return n;
}

int AudioDevice::Play(Mix_Chunk& chunk, bool loop, float gain) {
  if (!open_) {
    error_ = "no audio device is open";
    return -1;
  }
  const int ch = FreeChannel();
  if (ch < 0) {
    error_ = "all " + std::to_string(kMaxChannels) + " channels are busy";
    return -1;
  }
  // The gain is set before the start, so not even the first buffer sounds louder than asked.
  Mix_Volume(ch, MixerVolume(gain));
  if (Mix_PlayChannel(ch, &chunk, loop ? -1 : 0) < 0) {
    error_ = Mix_GetError();
    return -1;
  }
  return ch;
}

void AudioDevice::SetGain(int channel, float gain) {
  if (open_ && channel >= 0) Mix_Volume(channel, MixerVolume(gain));
}

bool AudioDevice::Playing(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

void AudioDevice::Halt(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void AudioDevice::PauseAll(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int AudioDevice::channelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

int AudioDevice::playingCount() const { return open_ ? Mix_Playing(-1) : 0; }

bool AudioDevice::Examine(const std::filesystem::path& file, float& length, std::string& why) {
  length = 0;
  ReadResult read = ReadRegularFile(file, kMaxSoundFileBytes);
  if (!read.bytes) {
    why = read.why;
    return false;
  }
  const char* magic = reinterpret_cast<const char*>(read.bytes->data());
  if (read.bytes->size() < 4) {
    why = "the file is too short to be a sound";
    return false;
  }
  if (std::memcmp(magic, "OggS", 4) == 0) return true;
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &bytes)) {
    why = std::memcmp(magic, "RIFF", 4) == 0 ? std::string(SDL_GetError()) : "not a WAV or OGG file";
    return false;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes > 0 && spec.freq > 0) length = static_cast<float>(bytes / frameBytes) / static_cast<float>(spec.freq);
  SDL_FreeWAV(samples);
  return true;
}

}  // namespace plat
