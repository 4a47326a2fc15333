/*
 * Walks the verdicts once and turns each broken rule into a line of text. A passable map can give
 * up to three lines, for window, length and difficulty in that order; an unpassable one gives only
 * its own.
 */
#include "tools/level_checker/curve.h"

#include <cstdio>

namespace tangent::checker {

namespace {

std::string Format(const char* pattern, double a, double b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

std::vector<std::string> CurveFaults(const std::vector<MapVerdict>& verdicts, const CurveRules& rules) {
  std::vector<std::string> faults;
  const MapVerdict* previous = nullptr;
  for (const MapVerdict& v : verdicts) {
    // WriteCurveChart reads the number back from behind "map ", so this prefix must keep its form.
    const std::string map = "map " + std::to_string(v.map) + ": ";
    if (!v.passable) {
      faults.push_back(map + "not passable: " + v.why);
      previous = nullptr;  // its figures mean nothing, so the next map is not held to them
      continue;
    }
    const double least = v.map <= rules.earlyMaps ? rules.minWindowEarly : rules.minWindow;
    if (v.narrowestWindow < least) faults.push_back(map + Format("narrowest window %.1f frames is under %.0f", v.narrowestWindow, least));
    if (v.seconds < rules.minSeconds || v.seconds > rules.maxSeconds)
      faults.push_back(map + Format("lasts %.1f s on the easiest route, outside %.0f", v.seconds, rules.minSeconds) +
                       Format("-%.0f s", rules.maxSeconds));
    // Compared with the map just before, not the highest so far: 40, 30, 35 is one fault.
    if (previous && v.difficulty < previous->difficulty)
      faults.push_back(map + Format("difficulty %.1f falls below ", v.difficulty) + "map " + std::to_string(previous->map) +
                       Format("'s %.1f", previous->difficulty));
    previous = &v;
  }
  return faults;
}

}  // namespace tangent::checker
