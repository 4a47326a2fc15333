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
#include "platform/storage/data_folders.h"
#include "testkit/testkit.h"

namespace plat::audio_test {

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
  PackagedSounds() : previous_(DataFolders::Packaged()) {
    dir_.Write("Sound/short.wav", WavBytes(0.5));  // 30 frames at 60 per second
    dir_.Write("Sound/long.wav", WavBytes(5));     // outlasts any test on a real clock
    DataFolders::SetPackaged(dir_.path());
  }
  ~PackagedSounds() { DataFolders::SetPackaged(previous_); }
  const testkit::TempDir& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  testkit::TempDir dir_;
};

class AudioFixture : public testkit::EngineTest {
 protected:
  explicit AudioFixture(EngineConfig config = EngineConfig::ForTests()) : testkit::EngineTest(config) {}

  Audio& audio() { return Audio::Get(); }
  AudioSource& Player(const std::string& name = "Sound") { return scene().CreateObject(name).AddComponent<AudioSource>(); }
  bool Logged(const std::string& part) const { return log_.Has(LogLevel::Warning, part); }
  std::vector<std::string> Problems() const { return log_.AtLeast(LogLevel::Warning); }

  PackagedSounds sounds_;
  const testkit::TempDir& dir_ = sounds_.dir();
  testkit::LogRecorder log_;
};

}  // namespace plat::audio_test
