#include "platform/app/engine_config.h"

#include <charconv>

namespace plat {

EngineConfig EngineConfig::ForTests() {
  EngineConfig c;
  c.headless = true;
  c.fixedDt = true;
  c.audio = false;
  c.memoryPreferences = true;
  c.scene.clear();
  return c;
}

std::string Usage() {
  return "usage: tangent [--headless] [--fixed-dt] [--max-frames N] [--data-dir DIR]\n"
         "               [--scene NAME] [--script FILE] [--size WIDTHxHEIGHT]\n"
         "  --headless      no window: SDL's dummy video and audio, frames drawn offscreen\n"
         "  --fixed-dt      every frame is exactly 1/60 s of game and real time, no sleeping\n"
         "  --max-frames N  quit after N frames\n"
         "  --data-dir DIR  keep preferences and written files in DIR\n"
         "  --scene NAME    the first scene to load\n"
         "  --script FILE   timed input, screenshots and state dumps (JSON lines, see README)\n"
         "  --size WxH      window size in pixels (default 1280x720)\n";
}

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
  ParsedArgs out;
  EngineConfig c;
  auto fail = [&](const std::string& m) {
    out.message = "tangent: " + m + "\n" + Usage();
    out.exitCode = 2;
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= args.size()) return false;
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") c.headless = true;
    else if (a == "--fixed-dt") c.fixedDt = true;
    else if (a == "--help" || a == "-h") { out.message = Usage(); return out; }
    else if (a == "--max-frames") {
      if (!value(v)) return fail("--max-frames needs a number");
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c.maxFrames);
      if (ec != std::errc() || p != v.data() + v.size() || c.maxFrames < 0) return fail("--max-frames needs a whole number >= 0, not \"" + v + "\"");
    } else if (a == "--data-dir") {
      if (!value(c.dataDir) || c.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--scene") {
      if (!value(c.scene) || c.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--script") {
      if (!value(c.scriptPath) || c.scriptPath.empty()) return fail("--script needs a file");
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WIDTHxHEIGHT");
      auto x = v.find('x');
      int w = 0, h = 0;
      bool ok = x != std::string::npos;
      if (ok) {
        auto r1 = std::from_chars(v.data(), v.data() + x, w);
        auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
        ok = r1.ec == std::errc() && r2.ec == std::errc() && r1.ptr == v.data() + x && r2.ptr == v.data() + v.size();
      }
      if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384) return fail("--size needs WIDTHxHEIGHT between 64 and 16384, not \"" + v + "\"");
      c.width = w;
      c.height = h;
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  out.config = c;
  return out;
}

}  // namespace plat
