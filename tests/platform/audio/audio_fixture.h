#pragma once
// Audio tests' fixture: a headless engine whose packaged folder is a temporary one holding
// tiny WAV files written byte by byte, and the warnings and errors logged meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace testkit {

// A mono 8-bit PCM WAV file of `seconds` of a quiet square wave at `rate` samples a second.
inline std::string WavBytes(double seconds, int rate = 8000) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string out;
  auto text = [&](const char* s) { out.append(s, 4); };
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF)); };
  auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF)); };
  text("RIFF");
  u32(36 + frames);
  text("WAVE");
  text("fmt ");
  u32(16);    // format chunk size
  u16(1);     // PCM
  u16(1);     // channels
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate));  // bytes per second
  u16(1);     // bytes per frame
  u16(8);     // bits per sample
  text("data");
  u32(frames);
  for (std::uint32_t i = 0; i < frames; ++i) out.push_back(static_cast<char>((i / 20) % 2 ? 0x90 : 0x70));
  return out;
}

// Points the packaged folder at a temporary one holding tiny WAV files, and back afterwards.
class PackagedSounds {
 public:
  PackagedSounds() {
    dir_.Write("Sound/short.wav", WavBytes(0.5));  // 30 frames at 60 per second
    dir_.Write("Sound/long.wav", WavBytes(5));     // outlasts any test on a real clock
  }
  const TempDir& dir() const { return dir_; }

 private:
  PackagedFolder dir_;
};

class AudioFixture : public EngineTest {
 protected:
  explicit AudioFixture(plat::EngineConfig config = plat::EngineConfig::ForTests()) : EngineTest(config) {}

  plat::Audio& audio() { return plat::Audio::Get(); }
  plat::AudioSource& Player(const std::string& name = "Sound") { return scene().CreateObject(name).AddComponent<plat::AudioSource>(); }
  bool Logged(const std::string& part) const { return log_.Has(plat::LogLevel::Warning, part); }
  std::vector<std::string> Problems() const { return log_.AtLeast(plat::LogLevel::Warning); }

  PackagedSounds sounds_;
  const TempDir& dir_ = sounds_.dir();
  LogRecorder log_;
};

}  // namespace testkit
