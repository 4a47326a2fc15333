/*
 * Turns command-line words into an EngineConfig, or into a text to print with an exit code.
 * ParseArgs walks the words once and fills a local config that reaches the result only after the
 * last check, so the caller gets a complete config or none. Errors carry the usage text and exit
 * code 2; help and version requests carry their own text and code 0.
 */
#include "platform/app/engine_config.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>

namespace plat {

// The scene is cleared because its default, "Launch", names a real one; fields not set here keep
// their defaults.
EngineConfig EngineConfig::ForTests() {
  EngineConfig c;
  c.headless = true;
  c.fixedDt = true;
  c.audio = false;
  c.memoryPreferences = true;
  c.scene.clear();
  return c;
}

#ifndef TANGENT_VERSION
#error "the build defines TANGENT_VERSION (the game's version) for this file"
#endif

std::string VersionText() { return std::string("tangent ") + TANGENT_VERSION + "\n"; }

// The default size and the highest level are typed out in this text, so change them together with
// EngineConfig's width, height and kMaxLevel.
std::string Usage() {
  return "usage: tangent [--headless] [--fixed-dt] [--max-frames N] [--data-dir DIR]\n"
         "               [--scene NAME] [--script FILE [--out-dir DIR]] [--size WIDTHxHEIGHT] [--debug]\n"
         "               [--level N] [--resource-overlay DIR] [--maps-dir DIR]\n"
         "       tangent --version | --help\n"
         "Tangent, a one-touch arcade game. Without options it opens a window and plays, keeping\n"
         "the player's progress in the per-user data folder (~/.local/share/Tangent Games/Tangent).\n"
         "  --headless      no window: SDL's dummy video and audio, frames drawn offscreen\n"
         "  --fixed-dt      every frame is exactly 1/60 s of game and real time, no sleeping\n"
         "  --max-frames N  quit after N frames\n"
         "  --data-dir DIR  keep preferences and written files in DIR\n"
         "  --scene NAME    the first scene to load\n"
         "  --script FILE   timed input, screenshots and state dumps (JSON lines, see README)\n"
         "  --out-dir DIR   the folder the script's screenshots and dumps go to (default: the script's)\n"
         "  --size WxH      window size in pixels (default 1280x720)\n"
         "  --level N       start on level N (1 to 999999), stored as the current level\n"
         "  --resource-overlay DIR  resources found in DIR win over the packaged ones\n"
         "  --maps-dir DIR  the level editor (--scene EditTest) reads and saves its maps in DIR\n"
         "  --debug         the developer console (F1) and the log files GameLog.txt and outLog.txt\n"
         "  --version       print the version and exit\n"
         "  -h, --help      print this text and exit\n";
}

namespace {

// "--max-frames 600" → 600; nothing else (no sign, no spaces, no trailing text).
bool WholeNumber(std::string_view text, int& out) {
  // from_chars stops at the first character that does not fit: "12x" gives 12 but ends before the
  // x, so the end test refuses it. A number too large for int sets ec. The minus test is needed
  // because from_chars accepts "-5" and "-0".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && text.front() != '-';
}

// A value that reads as an option was most likely an option whose value was forgotten
// ("--data-dir --headless"): taking it as the value would silently drop the option.
bool LooksLikeAnOption(const std::string& value) { return value.rfind("--", 0) == 0 || value == "-h"; }

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
  ParsedArgs out;
  EngineConfig c;
  // out.config is still empty whenever this runs, which is how a caller tells a refusal from a
  // usable config.
  auto fail = [&](const std::string& m) {
    out.message = "tangent: " + m + "\n" + Usage();
    out.exitCode = 2;
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The option's value, or an error naming the option and what it needs.
    std::string missing;
    // Steps i past the value it takes, so the loop does not read that word as an option. On
    // failure i and dst stay untouched.
    auto value = [&](std::string& dst, const char* needs) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        missing = a + " needs " + needs;
        return false;
      }
      // A lone dash other than -h passes here, so "--max-frames -5" gets as far as WholeNumber and
      // is refused there.
      if (LooksLikeAnOption(args[i + 1])) {
        missing = a + " needs " + needs + ", not the option \"" + args[i + 1] + "\"";
        return false;
      }
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") c.headless = true;
    else if (a == "--fixed-dt") c.fixedDt = true;
    else if (a == "--debug") c.debug = true;
    else if (a == "--help" || a == "-h") { out.message = Usage(); return out; }
    else if (a == "--version") { out.message = VersionText(); return out; }
    else if (a == "--max-frames") {
      if (!value(v, "a number of frames")) return fail(missing);
      if (!WholeNumber(v, c.maxFrames)) return fail("--max-frames needs a whole number >= 0, not \"" + v + "\"");
    } else if (a == "--data-dir") {
      if (!value(c.dataDir, "a folder")) return fail(missing);
    } else if (a == "--scene") {
      if (!value(c.scene, "a scene name")) return fail(missing);
    } else if (a == "--script") {
      if (!value(c.scriptPath, "a file")) return fail(missing);
    } else if (a == "--level") {
      if (!value(v, "a level number")) return fail(missing);
      // Zero is refused although it is a whole number, because startLevel 0 means the saved level.
      if (!WholeNumber(v, c.startLevel) || c.startLevel < 1 || c.startLevel > EngineConfig::kMaxLevel)
        return fail("--level needs a whole number from 1 to " + std::to_string(EngineConfig::kMaxLevel) + ", not \"" + v + "\"");
    } else if (a == "--resource-overlay") {
      if (!value(c.resourceOverlay, "a folder")) return fail(missing);
      // A mistyped folder would otherwise play the packaged resources without a word.
      std::error_code ec;
      // The error_code overload returns false where the other would throw, so a folder that cannot
      // be examined ends in the same message.
      if (!std::filesystem::is_directory(c.resourceOverlay, ec))
        return fail("--resource-overlay needs a folder, and \"" + c.resourceOverlay + "\" is not one");
    } else if (a == "--maps-dir") {
      if (!value(c.mapsDir, "a folder")) return fail(missing);
    } else if (a == "--out-dir") {
      if (!value(c.outDir, "a folder")) return fail(missing);
    } else if (a == "--size") {
      if (!value(v, "WIDTHxHEIGHT")) return fail(missing);
      auto x = v.find('x');
      int w = 0, h = 0;
      // "1280x720" splits at index 4 into 1280 and 720. The npos test must come first, since npos
      // + 1 wraps to 0. In "1280x720x2" the second part is "720x2", which WholeNumber refuses.
      bool ok = x != std::string::npos && WholeNumber(std::string_view(v).substr(0, x), w) &&
                WholeNumber(std::string_view(v).substr(x + 1), h);
      if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384) return fail("--size needs WIDTHxHEIGHT between 64 and 16384, not \"" + v + "\"");
      c.width = w;
      c.height = h;
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (!c.outDir.empty() && c.scriptPath.empty()) return fail("--out-dir is where a --script writes: give the --script too");
  out.config = c;
  return out;
}

}  // namespace plat
