#pragma once
// Proves a map passable. The map is played by the real gameplay code in a headless engine at
// fixed 1/60 s frames: for every circle the ball can reach, releases from every part of its
// orbit are tried (the ball put straight onto the orbit, the tap given as a player's would
// be), and where each one leads is recorded: another circle, the end line, or a lost life.
// A search over circles then finds the fewest taps and the easiest route (wide windows), and a last
// full play from the map's start, tapping in the middle of each release window, confirms it
// and gives the taps as frames of an automation script.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tangent::checker {

struct Result {
  bool passable = false;
  int taps = 0;                 // fewest taps from the start to the end line
  double narrowestWindow = 0;   // frames: the tightest release window on the easiest route
  double difficulty = 0;        // grows with taps and with narrow windows
  std::vector<int> tapFrames;   // frames of the confirmed play's taps
  int passFrame = 0;            // frame at which the end line was reached
  // Circle index (in the level's sorted circle list) -> the orbit angle to release at for the
  // easiest way on from there, for every circle the ball can reach that has one. A player
  // that taps when the ball's angle comes to it passes the map from wherever it stands.
  std::map<int, float> releaseAngles;
  // Circle index -> the middle of the widest run of release angles that cost a life, for the
  // circles that have one: where a player who means to die lets go.
  std::map<int, float> lossAngles;
  std::string why;              // for an unpassable map
};

struct Options {
  int level = 1;                // the level played (its map is the map under test)
  std::string overlayDir;       // a folder whose StageData/ holds the map under test
  int samplesPerTurn = 144;     // release angles tried on each orbit (2.5 degrees apart)
  int minSamples = 3;           // narrower windows are not counted as a way on
};

Result Check(const Options& options);

// One line per tap, then a dump and a quit well after the pass.
std::string Script(const Result& result, const std::string& dumpName);

}  // namespace tangent::checker
