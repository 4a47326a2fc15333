#pragma once
// Automation scripts: one JSON object per line, each an action that runs when its frame
// ("frame": N, counted from 0) or its game time ("time": S, seconds) comes.
//   {"frame": 10, "do": "tap", "x": 640, "y": 360}     also "down", "drag", "up" (window pixels)
//   {"frame": 12, "do": "up", "x": 9, "y": 9, "button": "right"}   tap, down and up take a mouse
//                                                       button: "left" (default), "right", "middle"
//   {"frame": 20, "do": "key", "key": "escape"}         a key press (SDL key name)
//   {"frame": 60, "do": "screenshot", "path": "a.png"}  the frame as a PNG
//   {"frame": 100, "do": "dump", "path": "state.json"}  the state dump
//   {"frame": 105, "do": "command", "text": "level 5"}  a developer command, as typed into the
//                                                       debug console (the console must be on)
//   {"frame": 110, "do": "quit"}
// Blank lines and lines whose first non-blank character is '#' are skipped. The same format
// records bug reports. Output paths are relative to the run's output folder (the Automation
// module confines them there).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

struct ScriptAction {
  enum class Kind { Tap, Down, Drag, Up, Key, Screenshot, Dump, Command, Quit };
  Kind kind = Kind::Quit;
  int frame = -1;      // run at this frame, or
  double time = -1;    // at the first frame whose game time reaches this
  float x = 0, y = 0;  // window pixels
  int keyCode = 0;
  int button = 0;      // 0 left (a touch), 1 right, 2 middle
  std::string path;
  std::string text;    // a command's text
  int line = 0;        // line number in the script, for messages
};

struct ScriptParseResult {
  std::vector<ScriptAction> actions;
  std::string error;  // "line N: reason" when the script is bad
  bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);

// Scripts are a few kilobytes of text; the cap keeps a file that never ends (a device, a pipe)
// from filling memory. 4 MiB.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

// The script file's text, or false with the reason in why ("is a folder, not a script").
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& why);

}  // namespace plat
