// level_checker [--script FILE] (MAP_NUMBER... | MAP_FILE)
//   Checks packaged maps by number (1..18), or a map file a designer made. Prints per map
//   whether it is passable, the fewest taps, the narrowest release window on the best route
//   (frames at 60 per second) and a difficulty score. Exits 1 when a map is not passable.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/log.h"
#include "tools/level_checker/level_checker.h"

int main(int argc, char** argv) {
  std::string scriptPath;
  std::vector<std::string> maps;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--script" && i + 1 < argc) scriptPath = argv[++i];
    else if (a == "--help" || a == "-h") {
      std::puts("usage: level_checker [--script FILE] (MAP_NUMBER... | MAP_FILE)");
      return 0;
    } else maps.push_back(a);
  }
  // Thousands of trial flights would each log their jumps and losses; only the verdicts matter.
  if (std::getenv("LEVEL_CHECKER_LOG") == nullptr) plat::Log::SetEcho(false);
  if (maps.empty())
    for (int n = 1; n <= 18; ++n) maps.push_back(std::to_string(n));
  int failures = 0;
  for (const std::string& m : maps) {
    tangent::checker::Options o;
    std::filesystem::path overlay;
    if (std::filesystem::is_regular_file(m)) {
      // A designer's file is played as map 1, from a folder laid over the packaged maps.
      // A folder of its own (mkdtemp): a name known in advance could be taken first by a link.
      std::string folder = (std::filesystem::temp_directory_path() / "level_checker_XXXXXX").string();
      if (!::mkdtemp(folder.data())) {
        std::perror("level_checker: cannot make a temporary folder");
        return 2;
      }
      overlay = folder;
      std::filesystem::create_directories(overlay / "StageData");
      std::filesystem::copy_file(m, overlay / "StageData" / "map1.json", std::filesystem::copy_options::overwrite_existing);
      o.overlayDir = overlay.string();
      o.level = 1;
    } else {
      try {
        o.level = std::stoi(m);
      } catch (...) {
        std::fprintf(stderr, "level_checker: \"%s\" is neither a map number nor a file\n", m.c_str());
        return 2;
      }
    }
    auto t0 = std::chrono::steady_clock::now();
    auto r = tangent::checker::Check(o);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!overlay.empty()) std::filesystem::remove_all(overlay);
    if (r.passable)
      std::printf("map %s: passable, fewest taps %d, narrowest window %.1f frames, difficulty %.1f (%.1f s)\n", m.c_str(), r.taps, r.narrowestWindow,
                  r.difficulty, secs);
    else
      std::printf("map %s: NOT passable: %s (%.1f s)\n", m.c_str(), r.why.c_str(), secs);
    std::fflush(stdout);
    if (!r.passable) ++failures;
    if (r.passable && !scriptPath.empty()) {
      std::ofstream(scriptPath) << tangent::checker::Script(r, "state.json");
    }
  }
  return failures ? 1 : 0;
}
