#pragma once
// The difficulty curve of the packaged maps: what the level checker measured on each, the
// rules a fair curve keeps, and the chart level designers read it from.
#include <string>
#include <vector>

namespace tangent::checker {

struct MapVerdict {
  int map = 0;
  bool passable = false;
  std::string why;              // for an unpassable map
  int taps = 0;
  double narrowestWindow = 0;   // frames at 60 per second
  double difficulty = 0;
  double seconds = 0;           // from the start of the level to the end line, easiest route
  double checkSeconds = -1;     // how long its check took; negative when not measured
};

struct CurveRules {
  double minWindow = 4;         // frames: below that a release on a touch screen is luck
  double minWindowEarly = 5;    // the first maps teach, so their windows are wider
  int earlyMaps = 5;
  double minSeconds = 15;
  double maxSeconds = 60;
};

// One line per broken rule, each naming its map ("map 9: difficulty 49.4 falls below map 8's
// 53.2"); empty when the curve is fair. `verdicts` are in map order.
std::vector<std::string> CurveFaults(const std::vector<MapVerdict>& verdicts, const CurveRules& rules = {});

// Difficulty as bars and the narrowest window as a line, per map, with the rules' limits drawn
// in, as a PNG at `path`. False with `why` when it cannot be drawn or written.
bool WriteCurveChart(const std::vector<MapVerdict>& verdicts, const CurveRules& rules, const std::string& path, std::string& why);

}  // namespace tangent::checker
