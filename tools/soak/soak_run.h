#pragma once
// A long headless session of the whole game in one engine run: start-up, home, play, and then
// level after level as a player would, by the level checker's routes, with deliberate deaths,
// revives by rewarded test videos (watched to the end, or closed early), skips and give-ups,
// through every packaged map and round the map loop. Windows and test ads are clicked where
// they are drawn. The run samples resident memory and live scene objects as it goes, keeps
// every warning and error the log shows, and ends with the state dump.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tangent::soak {

// Map id -> (circle index -> release angle): the winning releases, and the losing ones, with
// the SHA-256 of the map file they were found for.
struct Routes {
  std::map<int, std::map<int, float>> release, loss;
  std::map<int, std::string> digest;
};
// The level checker's routes for every packaged map (a few seconds in a Release build, minutes
// under the sanitizers); false with the map's reason in why. The maps are read from
// resourcesDir/StageData for their digests.
bool FindRoutes(const std::filesystem::path& resourcesDir, Routes& routes, std::string& why);
// Routes kept in a file (JSON), so a slow build need not search again: false, with why, when
// the file cannot be read or a map has changed since (its digest differs), or is missing.
bool ReadRoutes(const std::filesystem::path& file, const std::filesystem::path& resourcesDir, Routes& routes, std::string& why);
bool WriteRoutes(const std::filesystem::path& file, const Routes& routes, std::string& why);

// How an attempt is meant to end, in a fixed cycle by attempt number, so that two runs of the
// same length play the same game.
enum class Plan {
  Pass,            // the route to the end line, the win window's next button
  GiveUp,          // three lives lost, the lost window's give-up button: the level again
  ReviveThenPass,  // three lives lost, a revive video watched, then the route to the end
  ReviveThenSkip,  // lost, revived, lost again, and the level skipped by a video
  EarlyCloseThenGiveUp,  // lost, a revive video closed before its reward, then give up
};
const char* PlanName(Plan plan);
Plan PlanFor(int attempt);
// The circle (an index into the level's circle list, a key of `loss`) from which an attempt
// that means to die lets go by the losing way; the circles before it are left by the winning
// way. As a map's attempts come round the deaths walk along the first half of its chain, so
// a death picture of the run has deaths at many known circles.
int DeathCircleFor(int attempt, const std::map<int, float>& release, const std::map<int, float>& loss);

struct Sample {
  int attempt = 0;       // attempts finished when it was taken
  double residentMiB = 0;
  int sceneObjects = 0;  // live objects of the scene between attempts
  double seconds = 0;    // since the run began
};

struct Options {
  int attempts = 10000;
  int sampleEvery = 500;
  std::filesystem::path dataDir;  // the writable data folder; a fresh one for a reproducible run
  std::function<void(const Sample&)> onSample;  // as each sample is taken (progress)
};

// One attempt as the player played it, for checking what analytics made of it.
struct Played {
  int level = 0, map = 0;
  Plan plan = Plan::Pass;
  bool passed = false;      // the win window opened
  // Per life lost, the map's object number of the circle the ball was last released from (the
  // circle that last caught it). The planned deaths come from the attempt's death circle on.
  std::vector<int> deaths;
};

struct Report {
  std::string failure;                     // empty when every attempt was played
  int attempts = 0;                        // finished
  std::map<std::string, int> outcomes;     // "passed", "gave up", "revived", "skipped", "closed early"
  std::vector<Sample> curve;
  long long frames = 0;
  double seconds = 0;
  // Every warning and error, digits folded to '#', with how often it was logged.
  std::map<std::string, int> warnings;
  std::string finalState;                  // the state dump after the last attempt
  // (map id, live scene objects) as each attempt began. Pooled circles make the figure depend
  // on the maps played before; a leak makes it climb.
  std::vector<std::pair<int, int>> starts;
  std::vector<Played> played;              // every attempt begun, in order
  bool ok() const { return failure.empty(); }
};

// Plays options.attempts attempts. Needs no engine running; makes and ends its own.
Report Run(const Options& options, const Routes& routes);

// The texts of `run` that `normal` never logged.
std::vector<std::string> NewWarnings(const Report& normal, const Report& run);

// Whether resident memory stayed flat once warm: every sample from the first warm one on
// within noiseMiB above it. The first warm sample is the first taken after warmAttempts.
struct Flatness {
  bool flat = true;
  double warmMiB = 0, highestMiB = 0;
  int warmAttempt = 0;
  std::string why;  // when not flat, or when there are too few samples to judge
};
Flatness JudgeFlatness(const std::vector<Sample>& curve, int warmAttempts, double noiseMiB);

// Whether the scene's objects stayed bounded: the most live objects any attempt of the second
// half began with is no more than the most of the first half. (Per map the figure varies with
// what the circle pool holds from the maps before, within the same bounds each time round.)
struct ObjectBound {
  bool bounded = true;
  int firstHalfMost = 0, secondHalfMost = 0;
};
ObjectBound JudgeObjects(const std::vector<std::pair<int, int>>& starts);

}  // namespace tangent::soak
