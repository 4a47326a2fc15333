// level_checker [--script FILE] (MAP_NUMBER... | MAP_FILE)
//   Checks packaged maps by number (1..18), or a map file a designer made. Prints per map
//   whether it is passable, the fewest taps, the narrowest release window on the best route
//   (frames at 60 per second) and a difficulty score. Exits 1 when a map is not passable, and 2
//   when an argument names no map (a number outside 1..18, a file that is not a map).
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/gameplay/game_config.h"
#include "game/gameplay/map_data.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"
#include "platform/storage/regular_file.h"
#include "tools/level_checker/level_checker.h"

namespace {

// What the checker is asked to check: a packaged map by its number, or a designer's file.
struct MapArg {
  std::string text;  // as given, for the verdict line
  int number = 0;    // 0: a file
};

// "level_checker: ..." when an argument names no map; every argument is looked at before any
// map is played, so a typo does not wait for the maps before it.
std::optional<std::string> Refusal(const std::string& a, MapArg& out) {
  out.text = a;
  std::error_code ec;
  if (std::filesystem::is_regular_file(a, ec)) {
    constexpr std::size_t kMaxMapFileBytes = std::size_t{4} << 20;  // far more than any map
    plat::ReadResult read = plat::ReadRegularFile(a, kMaxMapFileBytes);
    if (!read.bytes) return "\"" + a + "\" cannot be read: " + read.why;
    tangent::MapData map;
    std::string error;
    const std::string text(read.bytes->begin(), read.bytes->end());
    if (!tangent::MapFromJson(text, map, &error)) return "\"" + a + "\" is not a map: " + error;
    if (std::string problem = tangent::ProblemOfMap(map); !problem.empty()) return "\"" + a + "\" is not a map to play: " + problem;
    return std::nullopt;
  }
  const char* end = a.data() + a.size();
  auto [stop, fail] = std::from_chars(a.data(), end, out.number);
  if (a.empty() || fail != std::errc() || stop != end) return "\"" + a + "\" is neither a map number nor a file";
  constexpr int kMaps = tangent::GameConfig::MAX_LOOP_STAGE;
  if (out.number < 1 || out.number > kMaps)
    return "\"" + a + "\" names no map: the packaged maps are numbered 1 to " + std::to_string(kMaps);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--script" && i + 1 < argc) scriptPath = argv[++i];
    else if (a == "--help" || a == "-h") {
      std::puts("usage: level_checker [--script FILE] (MAP_NUMBER... | MAP_FILE)");
      return 0;
    } else args.push_back(a);
  }
  if (args.empty())
    for (int n = 1; n <= tangent::GameConfig::MAX_LOOP_STAGE; ++n) args.push_back(std::to_string(n));
  std::vector<MapArg> maps(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::optional<std::string> refusal = Refusal(args[i], maps[i])) {
      std::fprintf(stderr, "level_checker: %s\n", refusal->c_str());
      return 2;
    }
  }
  // Thousands of trial flights would each log their jumps and losses; only the verdicts matter.
  if (std::getenv("LEVEL_CHECKER_LOG") == nullptr) plat::Log::SetEcho(false);
  int failures = 0;
  for (const MapArg& m : maps) {
    tangent::checker::Options o;
    std::filesystem::path overlay;
    if (m.number == 0) {
      // A designer's file is played as map 1, from a folder laid over the packaged maps.
      // A folder of its own (mkdtemp): a name known in advance could be taken first by a link.
      std::string folder = (std::filesystem::temp_directory_path() / "level_checker_XXXXXX").string();
      if (!::mkdtemp(folder.data())) {
        std::perror("level_checker: cannot make a temporary folder");
        return 2;
      }
      overlay = folder;
      std::filesystem::create_directories(overlay / "StageData");
      std::filesystem::copy_file(m.text, overlay / "StageData" / "map1.json", std::filesystem::copy_options::overwrite_existing);
      o.overlayDir = overlay.string();
      o.level = 1;
    } else {
      o.level = m.number;
    }
    auto t0 = std::chrono::steady_clock::now();
    auto r = tangent::checker::Check(o);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!overlay.empty()) std::filesystem::remove_all(overlay);
    if (r.passable)
      std::printf("map %s: passable, fewest taps %d, narrowest window %.1f frames, difficulty %.1f (%.1f s)\n", m.text.c_str(), r.taps,
                  r.narrowestWindow, r.difficulty, secs);
    else
      std::printf("map %s: NOT passable: %s (%.1f s)\n", m.text.c_str(), r.why.c_str(), secs);
    std::fflush(stdout);
    if (!r.passable) ++failures;
    // Written whole (a new file renamed over the old one); a FIFO in its place is never waited on.
    if (r.passable && !scriptPath.empty() && !plat::Files::WriteAll(scriptPath, tangent::checker::Script(r, "state.json"))) {
      std::fprintf(stderr, "level_checker: cannot write the script %s\n", scriptPath.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
