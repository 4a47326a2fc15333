#pragma once
// Shared test fixtures: a headless engine on the virtual clock, and a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace testkit {

// A fresh folder under the system's temp folder, removed with its contents afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void Write(const std::string& relative, const std::string& contents) const;

 private:
  std::filesystem::path path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// A text file's lines, without their line ends; none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& file);
// Replaces the file's bytes, creating the folders above it.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// The threads of this process now, as the kernel lists them (/proc/self/task).
std::size_t ThreadCount();
// "http://127.0.0.1:PORT/" on a loopback port that was just free (bound, never listened on,
// closed): a connection to it is refused.
std::string RefusedLoopbackUrl();

// An environment variable set (or, with null, unset) for as long as this lives.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) setenv(name_.c_str(), value, 1);
    else unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The wall clock stands at `epochSeconds` for as long as this lives: real time is virtual
// meanwhile, so a loaded machine cannot move the clock past a second the test names.
class StillClock {
 public:
  explicit StillClock(double epochSeconds);
  ~StillClock();
  StillClock(const StillClock&) = delete;
  StillClock& operator=(const StillClock&) = delete;

 private:
  bool wasVirtual_;
};

// Every log message while it lives, with its level; messages from other threads arrive when the
// main thread delivers them (each frame, or plat::Log::DeliverQueued()).
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // Messages of exactly this level, in order.
  std::vector<std::string> Of(plat::LogLevel level) const;
  // Messages of this level or a graver one, in order.
  std::vector<std::string> AtLeast(plat::LogLevel level) const;
  // Messages of exactly this level that contain `part`.
  int Count(plat::LogLevel level, const std::string& part) const;
  // Whether a message of this level or a graver one contains `part`.
  bool Has(plat::LogLevel atLeast, const std::string& part) const;
  void Clear() { entries_.clear(); }

 private:
  int id_ = 0;
  std::vector<std::pair<plat::LogLevel, std::string>> entries_;
};

// An engine with the modules the game adds to it (the preference store, HTTP, automation, the
// screen layer), for tests that make their own runs, one after another.
class StandardEngine : public plat::Engine {
 public:
  explicit StandardEngine(plat::EngineConfig config = plat::EngineConfig::ForTests());
};

// A headless engine (dummy video, software renderer, virtual clock, no audio) for one test.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(plat::EngineConfig config = plat::EngineConfig::ForTests());
  ~EngineTest() override;
  plat::Engine& engine() { return *engine_; }
  plat::Scene& scene() { return engine_->scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // A tap as a hovering pointer makes it: move there, press, release, one frame each (immediate
  // tools such as the debug GUI see the hover a frame before the press).
  void TapOverFrames(plat::Vec2 at) {
    engine_->input().PointerMove(at);
    Frames(1);
    engine_->input().PointerDown(at);
    Frames(1);
    engine_->input().PointerUp(at);
    Frames(1);
  }

 private:
  std::unique_ptr<plat::Engine> engine_;
};

// Writes a solid-colour PNG of w x h pixels (RGBA) for tests that need an image file.
void WritePng(const std::filesystem::path& file, int w, int h, unsigned rgba);

}  // namespace testkit
