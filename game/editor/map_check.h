#pragma once
// The level checker's verdict on the map being edited, asked for before every save.
//
// The checker plays the map with the real gameplay code in an engine of its own, and only one
// engine runs in a process at a time (the scene instances, the per-run values and SDL itself
// belong to the running one), so it cannot run inside the editor's engine: the map is handed
// to the level checker program (tools/level_checker) in a process of its own, and its one
// verdict line is read back. The program is found as $TANGENT_LEVEL_CHECKER, else in the build
// tree beside this program's (BUILD/tools/level_checker/level_checker).
#include <filesystem>
#include <optional>
#include <string>

#include "game/gameplay/map_data.h"

namespace tangent {

struct MapVerdict {
  bool ran = false;            // the checker ran and gave a verdict
  bool passable = false;
  int taps = 0;                // fewest taps from the start to the end line
  double narrowestWindow = 0;  // frames: the tightest release window on the easiest route
  double seconds = 0;          // how long the check took
  std::string why;             // why the map is not passable, or why the checker did not run

  // One line for the panel.
  std::string Describe() const;
};

// Reads the checker's output line ("map F: passable, fewest taps 12, narrowest window 9.3
// frames, ..." or "map F: NOT passable: why (5.1 s)").
MapVerdict ParseCheckerLine(const std::string& output);

std::optional<std::filesystem::path> FindLevelChecker();

// Runs the checker on `map` and waits for its verdict.
MapVerdict CheckMap(const MapData& map);

}  // namespace tangent
