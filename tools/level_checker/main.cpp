// level_checker [--script FILE] [--jobs N] (MAP_NUMBER... | MAP_FILE)
// level_checker --curve [--chart FILE.png] [--jobs N]
//   Checks packaged maps by number (1..18), or a map file a designer made. Prints per map
//   whether it is passable, the fewest taps, the narrowest release window on the best route
//   (frames at 60 per second), a difficulty score and how long the level lasts. Exits 1 when a
//   map is not passable, and 2 when an argument names no map (a number outside 1..18, a file
//   that is not a map). Packaged maps are checked side by side in child processes, --jobs
//   (4, or fewer cores) at a time, unless a script is to be written.
//   --curve checks the 18 packaged maps as a curve: every map passable, windows wide enough,
//   difficulty never falling from one map to the next, levels of a fair length; it exits 1
//   naming each map that breaks a rule, and --chart draws the curve as a PNG.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "game/gameplay/game_config.h"
#include "game/gameplay/map_data.h"
#include "platform/core/log.h"
#include "platform/render/text/font_locator.h"
#include "platform/storage/files.h"
#include "platform/storage/regular_file.h"
#include "tools/level_checker/check_in_children.h"
#include "tools/level_checker/curve.h"
#include "tools/level_checker/level_checker.h"

namespace {

using tangent::checker::MapVerdict;

constexpr int kMaps = tangent::GameConfig::MAX_LOOP_STAGE;

// `secs`, the time the check took, is left out when negative.
void Print(const std::string& name, const MapVerdict& v, double secs) {
  char took[32] = "";
  if (secs >= 0) std::snprintf(took, sizeof took, " (%.1f s)", secs);
  if (v.passable)
    std::printf("map %s: passable, fewest taps %d, narrowest window %.1f frames, difficulty %.1f, lasts %.1f s%s\n", name.c_str(), v.taps,
                v.narrowestWindow, v.difficulty, v.seconds, took);
  else
    std::printf("map %s: NOT passable: %s%s\n", name.c_str(), v.why.c_str(), took);
  std::fflush(stdout);
}

int Curve(const std::string& chartPath, int jobs) {
  auto t0 = std::chrono::steady_clock::now();
  std::vector<int> all;
  for (int map = 1; map <= kMaps; ++map) all.push_back(map);
  const std::vector<MapVerdict> verdicts = tangent::checker::CheckInChildren(all, jobs);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  for (const MapVerdict& v : verdicts) Print(std::to_string(v.map), v, -1);
  const tangent::checker::CurveRules rules;
  const auto faults = tangent::checker::CurveFaults(verdicts, rules);
  int status = 0;
  if (!chartPath.empty()) {
    std::string why;
    if (tangent::checker::WriteCurveChart(verdicts, rules, chartPath, why)) {
      std::printf("curve chart: %s\n", chartPath.c_str());
    } else {
      std::fprintf(stderr, "level_checker: %s\n", why.c_str());
      status = 1;
    }
    plat::text::ReleaseFontconfig();
  }
  for (const std::string& f : faults) std::printf("CURVE FAULT %s\n", f.c_str());
  if (faults.empty()) std::printf("curve: all %d maps keep the rules (%.1f s)\n", kMaps, secs);
  return faults.empty() ? status : 1;
}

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
  if (out.number < 1 || out.number > kMaps)
    return "\"" + a + "\" names no map: the packaged maps are numbered 1 to " + std::to_string(kMaps);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath, chartPath;
  bool curve = false;
  int jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  std::vector<std::string> args;
  const char* usage = "usage: level_checker [--script FILE] [--jobs N] (MAP_NUMBER... | MAP_FILE)\n       level_checker --curve [--chart FILE.png] [--jobs N]";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--script" && i + 1 < argc) scriptPath = argv[++i];
    else if (a == "--curve") curve = true;
    else if (a == "--chart" && i + 1 < argc) chartPath = argv[++i];
    else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--help" || a == "-h") {
      std::puts(usage);
      return 0;
    } else args.push_back(a);
  }
  if (curve) {
    if (!args.empty() || !scriptPath.empty()) {
      std::fprintf(stderr, "level_checker: --curve checks the packaged maps and takes no maps or script\n%s\n", usage);
      return 2;
    }
    // Thousands of trial flights would each log their jumps and losses; only the verdicts matter.
    if (std::getenv("LEVEL_CHECKER_LOG") == nullptr) plat::Log::SetEcho(false);
    return Curve(chartPath, jobs);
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
  // Packaged maps without a script to write are checked side by side, on `jobs` cores.
  const bool onlyNumbers = std::all_of(maps.begin(), maps.end(), [](const MapArg& m) { return m.number != 0; });
  if (onlyNumbers && scriptPath.empty()) {
    std::vector<int> numbers;
    for (const MapArg& m : maps) numbers.push_back(m.number);
    const std::vector<MapVerdict> verdicts = tangent::checker::CheckInChildren(numbers, jobs);
    for (std::size_t i = 0; i < maps.size(); ++i) {
      Print(maps[i].text, verdicts[i], verdicts[i].checkSeconds);
      if (!verdicts[i].passable) ++failures;
    }
    return failures ? 1 : 0;
  }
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
    Print(m.text, tangent::checker::VerdictOf(o.level, r), secs);
    if (!r.passable) ++failures;
    // Written whole (a new file renamed over the old one); a FIFO in its place is never waited on.
    if (r.passable && !scriptPath.empty() && !plat::Files::WriteAll(scriptPath, tangent::checker::Script(r, "state.json"))) {
      std::fprintf(stderr, "level_checker: cannot write the script %s\n", scriptPath.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
