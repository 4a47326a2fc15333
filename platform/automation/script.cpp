/*
 * Turns script text into a list of checked actions, and loads that text from disk under a size
 * cap. The parser walks the text line by line, parses each as JSON and has one helper check the
 * fields and fill the action. Parsing is all or nothing: the first bad line empties the list and
 * leaves its number and reason in the result. Actions keep the order of the file; nothing here
 * sorts them by frame or time.
 */
#include "platform/automation/script.h"

#include <SDL_keyboard.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/storage/regular_file.h"

namespace plat {
namespace {

using Json = nlohmann::json;

// A new action needs a row here, a case in the switch of ReadAction and its name in the "unknown
// action" message.
const std::pair<const char*, ScriptAction::Kind> kKinds[] = {
    {"tap", ScriptAction::Kind::Tap},   {"down", ScriptAction::Kind::Down},
    {"drag", ScriptAction::Kind::Drag}, {"up", ScriptAction::Kind::Up},
    {"key", ScriptAction::Kind::Key},   {"screenshot", ScriptAction::Kind::Screenshot},
    {"dump", ScriptAction::Kind::Dump}, {"command", ScriptAction::Kind::Command},
    {"quit", ScriptAction::Kind::Quit},
};

// Fills one action from a parsed line; returns the reason when the line is bad.
std::string ReadAction(const Json& j, ScriptAction& a) {
  if (!j.is_object()) return "expected a JSON object";
  bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
  // Equal flags mean both or neither were given. The field not given keeps its -1, so {"frame":
  // 10} leaves time at -1.
  if (hasFrame == hasTime) return "needs exactly one of \"frame\" or \"time\"";
  if (hasFrame) {
    if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0) return "\"frame\" must be a whole number >= 0";
    // Capped at 2^30 (1073741824) so that the cast to int cannot overflow: frame 5000000000
    // becomes 1073741824.
    a.frame = static_cast<int>(std::min<long long>(j["frame"].get<long long>(), 1LL << 30));
  } else {
    if (!j["time"].is_number() || j["time"].get<double>() < 0) return "\"time\" must be a number of seconds >= 0";
    a.time = j["time"].get<double>();
  }
  if (!j.contains("do") || !j["do"].is_string()) return "needs \"do\" with the action's name";
  std::string what = j["do"].get<std::string>();
  // Kind starts out as Quit, a real action, so it cannot show by itself that no name matched.
  bool known = false;
  for (auto& [name, kind] : kKinds)
    if (what == name) { a.kind = kind; known = true; }
  if (!known) return "unknown action \"" + what + "\" (tap, down, drag, up, key, screenshot, dump, command, quit)";
  using K = ScriptAction::Kind;
  switch (a.kind) {
    case K::Tap: case K::Down: case K::Drag: case K::Up:
      // The order of tests matters: contains guards the lookup, as operator[] on a const object
      // needs the key to exist, and the type test keeps get from throwing.
      if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
        return "\"" + what + "\" needs numbers \"x\" and \"y\" (window pixels)";
      a.x = j["x"].get<float>();
      a.y = j["y"].get<float>();
      if (j.contains("button")) {
        if (a.kind == K::Drag) return "\"drag\" takes no \"button\" (a drag moves whatever is held)";
        const Json& b = j["button"];
        const std::string name = b.is_string() ? b.get<std::string>() : "";
        if (name == "left") a.button = 0;
        else if (name == "right") a.button = 1;
        else if (name == "middle") a.button = 2;
        else return "\"button\" must be \"left\", \"right\" or \"middle\"";
      }
      break;
    case K::Key: {
      if (!j.contains("key") || !j["key"].is_string()) return "\"key\" needs a \"key\" name such as \"escape\"";
      std::string name = j["key"].get<std::string>();
      // Looked up while parsing, so a misspelt key name fails the whole script before any action
      // is handed out.
      SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
      if (code == SDLK_UNKNOWN) return "unknown key \"" + name + "\"";
      a.keyCode = code;
      break;
    }
    case K::Screenshot: case K::Dump:
      if (!j.contains("path") || !j["path"].is_string() || j["path"].get<std::string>().empty())
        return "\"" + what + "\" needs a \"path\" to write";
      a.path = j["path"].get<std::string>();
      break;
    case K::Command:
      if (!j.contains("text") || !j["text"].is_string() || j["text"].get<std::string>().empty())
        return "\"command\" needs the command's \"text\", such as \"level 5\"";
      a.text = j["text"].get<std::string>();
      break;
    case K::Quit: break;
  }
  return {};
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult r;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.find('\0') != std::string::npos) {
      r.error = "line " + std::to_string(n) + ": holds a NUL byte (a script is text)";
      r.actions.clear();
      return r;
    }
    // The '\r' makes a blank line with Windows line endings count as blank.
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // With exceptions turned off, bad JSON comes back as a discarded value.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      r.error = "line " + std::to_string(n) + ": not valid JSON";
      r.actions.clear();
      return r;
    }
    ScriptAction a;
    a.line = n;
    if (std::string why = ReadAction(j, a); !why.empty()) {
      r.error = "line " + std::to_string(n) + ": " + why;
      r.actions.clear();
      return r;
    }
    r.actions.push_back(std::move(a));
  }
  return r;
}

bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& why) {
  ReadResult r = ReadRegularFile(file, kMaxScriptBytes);
  // On each failure text is left as it was and only why is set.
  if (r.error == EFBIG) {
    why = "is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MiB (a script is a short text file)";
    return false;
  }
  if (r.error == EISDIR) {
    why = "is a folder, not a script";
    return false;
  }
  if (!r.bytes) {
    why = "cannot be read: " + r.why;
    return false;
  }
  text.assign(r.bytes->begin(), r.bytes->end());
  return true;
}

}  // namespace plat
