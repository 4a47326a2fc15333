#pragma once
// How the engine starts: from the command line for the game, set by hand in tests.
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct EngineConfig {
  bool headless = false;     // SDL dummy video and audio, offscreen software renderer
  bool fixedDt = false;      // virtual clock: every frame is exactly 1/60 s, no sleeping
  int maxFrames = -1;        // stop after this many frames (-1: run until quit)
  int width = 1280, height = 720;  // window pixels
  std::string dataDir;       // writable data folder; empty: the platform's per-user folder
  std::string scene = "Launch";    // first scene
  std::string scriptPath;    // automation script (JSON lines)
  std::string outDir;        // where the script's screenshots and dumps go; empty: the script's folder
  bool audio = true;         // open the audio device (tests of pure logic turn it off)
  bool memoryPreferences = false;  // keep preferences in memory only (tests)
  std::string title = "Tangent";
  bool debug = false;        // developer aids: the debug console (F1) and the log recorders
  int startLevel = 0;        // --level N: the game starts on level N (0: the saved level)
  // The highest level a run may name or reach: far beyond any player, and a number every
  // level label shows whole.
  static constexpr int kMaxLevel = 999999;
  std::string resourceOverlay;  // --resource-overlay DIR: files here win over the packaged ones
  std::string mapsDir;       // --maps-dir DIR: the level editor reads and writes its maps here

  // Settings for unit tests: headless, virtual clock, no audio, no first scene, preferences in
  // memory so no test touches the player's own store.
  static EngineConfig ForTests();
  bool operator==(const EngineConfig&) const = default;
};

struct ParsedArgs {
  std::optional<EngineConfig> config;  // empty on error, --help or --version
  std::string message;                 // the error or the usage text
  int exitCode = 0;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
std::string Usage();
std::string VersionText();  // "tangent X.Y.Z\n", what --version prints

}  // namespace plat
