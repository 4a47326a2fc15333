// soak [ATTEMPTS] [--sample-every N] [--dump FILE] [--work DIR] [--routes FILE]
//   Plays ATTEMPTS level attempts (10000 by default) in one headless game run, after a short
//   normal run of 20 for the warnings every run logs. Prints resident memory every N attempts
//   (500), the time taken and the outcomes; writes the final state dump to FILE. Exits 1 when
//   the run got stuck, when resident memory grew beyond noise once warm, when the scene's
//   objects climbed, or when the long run logged a warning or error the short one did not.
//   With --routes, the level checker's routes come from FILE while the maps are those it was
//   written for; otherwise they are searched again and FILE is rewritten.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/core/log.h"
#include "tools/soak/soak_run.h"

namespace {

constexpr int kNormalAttempts = 20;
constexpr double kNoiseMiB = 4;  // allocator and page-cache jitter of a run this size

int Usage() {
  std::fputs("usage: soak [ATTEMPTS] [--sample-every N] [--dump FILE] [--work DIR] [--routes FILE]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tangent::soak;
  Options options;
  std::string dumpPath, work, routesPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto number = [&](int& into) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      if (*end || v <= 0 || v > 10'000'000) return false;
      into = static_cast<int>(v);
      return true;
    };
    if (a == "--sample-every") {
      if (!number(options.sampleEvery)) return Usage();
    } else if (a == "--dump" && i + 1 < argc) dumpPath = argv[++i];
    else if (a == "--work" && i + 1 < argc) work = argv[++i];
    else if (a == "--routes" && i + 1 < argc) routesPath = argv[++i];
    else if (a == "--help" || a == "-h") {
      std::puts("usage: soak [ATTEMPTS] [--sample-every N] [--dump FILE] [--work DIR] [--routes FILE]");
      return 0;
    } else {
      --i;
      if (!number(options.attempts)) return Usage();
    }
  }
  // Every tap and jump is logged; a soak's log is read through its warnings, kept below.
  if (std::getenv("SOAK_LOG") == nullptr) plat::Log::SetEcho(false);
  const bool ownWork = work.empty();
  std::filesystem::path folder = ownWork ? std::filesystem::temp_directory_path() / ("tangent_soak_" + std::to_string(::getpid())) : std::filesystem::path(work);
  std::filesystem::remove_all(folder / "normal");
  std::filesystem::remove_all(folder / "soak");

  // The packaged resources beside the binary, as the game finds them.
  const std::filesystem::path resources = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
  Routes routes;
  std::string why;
  if (routesPath.empty() || !ReadRoutes(routesPath, resources, routes, why)) {
    if (!routesPath.empty()) std::printf("routes: %s; searching again\n", why.c_str());
    if (!FindRoutes(resources, routes, why)) {
      std::fprintf(stderr, "soak: the level checker found no route: %s\n", why.c_str());
      return 1;
    }
    if (!routesPath.empty() && !WriteRoutes(routesPath, routes, why)) std::fprintf(stderr, "soak: %s\n", why.c_str());
    else if (!routesPath.empty()) std::printf("routes: written to %s\n", routesPath.c_str());
  }
  Options normal = options;
  normal.attempts = kNormalAttempts;
  normal.sampleEvery = 0;
  normal.dataDir = folder / "normal";
  Report before = Run(normal, routes);
  if (!before.ok()) {
    std::fprintf(stderr, "soak: the normal run stopped: %s\n", before.failure.c_str());
    return 1;
  }

  options.dataDir = folder / "soak";
  std::printf("attempt  resident MiB  scene objects  seconds\n");
  options.onSample = [](const Sample& s) {
    std::printf("%7d  %12.1f  %13d  %7.1f\n", s.attempt, s.residentMiB, s.sceneObjects, s.seconds);
    std::fflush(stdout);
  };
  Report run = Run(options, routes);
  if (ownWork) std::filesystem::remove_all(folder);

  std::printf("attempts: %d of %d in %.1f s (%lld frames)\n", run.attempts, options.attempts, run.seconds, run.frames);
  std::printf("outcomes:");
  for (const auto& [what, n] : run.outcomes) std::printf(" %s %d;", what.c_str(), n);
  std::printf("\n");
  std::map<int, std::pair<int, int>> perMap;  // fewest, most
  for (const auto& [map, objects] : run.starts) {
    auto [it, first] = perMap.try_emplace(map, objects, objects);
    it->second = {std::min(it->second.first, objects), std::max(it->second.second, objects)};
  }
  std::printf("live scene objects as a map's attempts begin:");
  for (const auto& [map, range] : perMap) std::printf(" map %d %d..%d;", map, range.first, range.second);
  std::printf("\n");
  int failures = 0;
  ObjectBound objects = JudgeObjects(run.starts);
  if (objects.bounded)
    std::printf("scene objects: bounded, at most %d as an attempt began in the first half, %d in the second\n", objects.firstHalfMost,
                objects.secondHalfMost);
  else {
    std::printf("FAIL: scene objects: up to %d as an attempt began in the second half, %d in the first\n", objects.secondHalfMost,
                objects.firstHalfMost);
    ++failures;
  }
  if (!run.ok()) {
    std::printf("FAIL: the run stopped at %s\n", run.failure.c_str());
    ++failures;
  }
  Flatness flat = JudgeFlatness(run.curve, options.attempts / 10, kNoiseMiB);
  if (flat.flat)
    std::printf("memory: flat, %.1f MiB at attempt %d, at most %.1f MiB after (noise %.0f MiB)\n", flat.warmMiB, flat.warmAttempt,
                flat.highestMiB, kNoiseMiB);
  else {
    std::printf("FAIL: memory: %s\n", flat.why.c_str());
    ++failures;
  }
  std::printf("warnings and errors of a normal run of %d attempts:\n", kNormalAttempts);
  for (const auto& [text, n] : before.warnings) std::printf("  %s\n", text.c_str());
  auto fresh = NewWarnings(before, run);
  if (fresh.empty()) std::printf("log: no warning or error that the normal run does not log\n");
  for (const std::string& text : fresh) {
    std::printf("FAIL: log: %s (%d times)\n", text.c_str(), run.warnings.at(text));
    ++failures;
  }
  if (!dumpPath.empty() && !run.finalState.empty()) {
    std::ofstream out(dumpPath, std::ios::binary);
    out << run.finalState;
    if (!out) {
      std::fprintf(stderr, "soak: cannot write the state dump to %s\n", dumpPath.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
