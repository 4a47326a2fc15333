// The game's efficiency table, against a bare SDL program in the same run: start to the home
// window (headless and in a window), the peak memory and the shared libraries of a start, and
// the CPU an idle home screen takes in a window. Medians of whole runs of the release game.
//
// The game says when home is on screen ("timing: home-shown", StartupWatch) and how long its
// longest start-up frame was; the benchmark then reads the shared libraries the process has
// mapped, asks it to quit (SIGTERM, which SDL turns into a quit) and takes the child's peak
// resident memory from wait4, so the memory is that of start-up, not of a long run. Each build
// keeps one data folder made for the benchmark: its first start (which creates the preference
// store) is shown on its own and not counted, the counted runs are a returning player's.
//
// The window runs use $DISPLAY where there is one; otherwise, where Xvfb is installed, the
// benchmark starts one Xvfb server for all of them, so the server's own start is not counted.
// Beside the game, in alternating runs, minimal_window (SDL alone opening the window and its
// renderer as the engine does, frames cleared and presented) gives the floor: its start, its
// memory, its libraries and, with --idle, its CPU at 60 frames a second.
//
// The idle figure is the CPU time of every thread of the process over --idle-seconds (20) of
// wall time, from 2 s after home was shown, as a share of one core.
//
//   bench_startup [--runs N] [--idle-seconds S] [--compare OTHER-GAME-EXECUTABLE]
// --compare (once or more) alternates runs of other builds of the game (say, the one before a
// change) with this one, and prints every table; the limits hold this build only.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_kit.h"
#include "child_run.h"

namespace {

using bench::CpuNs;
using bench::kSecond;
using bench::Median;
using bench::NowNs;
using bench::ReadUntil;
using bench::StampOf;

namespace fs = std::filesystem;

constexpr long long kGiveUp = 30 * kSecond;  // a run that shows no home by then has failed

constexpr long long kSettle = 2 * kSecond;  // after home, before the idle window

struct Run {
  double homeMs = -1, peakMb = -1, longestFrameMs = -1, libraries = -1, idleShare = -1;
};

// The shared libraries mapped into pid (the dynamic loader and the vDSO's file-less mapping
// aside: the loader counts, as it does in `ldd`).
int SharedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string file = line.substr(slash);
    if (file.find(".so") != std::string::npos) files.insert(file);
  }
  return maps.is_open() ? static_cast<int>(files.size()) : -1;
}

// Starts exe with args (and DISPLAY set to display, or unset when empty), waits for the stamp
// `until`, then asks it to quit unless it quits by itself. The start is the moment before the
// fork.
// With idleNs > 0, once the stamp has come the run goes on kSettle and then idleNs more, and the
// CPU share of that last stretch is taken before it is asked to quit.
Run RunUntil(const std::string& exe, const std::vector<std::string>& args, const std::string& display, const char* until,
             bool quitsByItself = false, long long idleNs = 0) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return {};
  const long long t0 = NowNs();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    setenv("TANGENT_TIMING", "1", 1);
    if (display.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  std::string out;
  bool open = true;
  while (open && StampOf(out, until) < 0 && NowNs() < t0 + kGiveUp) open = ReadUntil(pipefd[0], out, NowNs() + kSecond / 100);
  const bool arrived = StampOf(out, until) >= 0;
  Run r;
  if (arrived) r.libraries = SharedLibraries(pid);
  if (arrived && idleNs > 0 && ReadUntil(pipefd[0], out, NowNs() + kSettle)) {
    const long long c1 = CpuNs(pid), w1 = NowNs();
    const bool stillOpen = ReadUntil(pipefd[0], out, w1 + idleNs);
    const long long c2 = CpuNs(pid), w2 = NowNs();
    if (stillOpen && c1 >= 0 && c2 >= c1) r.idleShare = static_cast<double>(c2 - c1) / static_cast<double>(w2 - w1);
  }
  if (!arrived) kill(pid, SIGKILL);
  else if (!quitsByItself) kill(pid, SIGTERM);
  ReadUntil(pipefd[0], out, 0);
  close(pipefd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  if (!arrived) {
    std::fprintf(stderr, "startup: %s %s showed no \"%s\" within %lld s; it said:\n%s\n", exe.c_str(), display.empty() ? "headless" : display.c_str(),
                 until, kGiveUp / kSecond, out.c_str());
    return r;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "startup: %s ended with status %d after it was asked to quit\n", exe.c_str(), status);
  const long long home = StampOf(out, "home-shown");
  if (home > 0) r.homeMs = static_cast<double>(home - t0) / 1e6;
  const long long longest = StampOf(out, "longest-startup-frame-ns");
  if (longest >= 0) r.longestFrameMs = static_cast<double>(longest) / 1e6;
  const long long first = StampOf(out, "first-frame");
  if (home <= 0 && first > 0) r.homeMs = static_cast<double>(first - t0) / 1e6;  // the floor has no home: its one frame
  r.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  return r;
}

// A build of the game under measure: its executable, its own data folder and its runs.
struct Build {
  std::string name, exe;
  fs::path data;
  std::vector<Run> headless, window;
  Run firstHeadless, firstWindow, idle;
};

std::vector<std::string> GameArgs(const Build& b, bool headless) {
  std::vector<std::string> args{"--data-dir", b.data.string()};
  if (headless) args.insert(args.begin(), "--headless");
  return args;
}

std::vector<std::string> FloorArgs(bool headless, bool idle = false) {
  std::vector<std::string> args;
  if (headless) args.push_back("--headless");
  if (idle) args.push_back("--idle");
  return args;
}

// Runs every build `runs` times, alternating with the floor, after each build's first start.
void Measure(std::vector<Build>& builds, bool headless, const std::string& display, int runs, const std::string& floorExe, std::vector<Run>& floor) {
  for (Build& b : builds) {
    std::error_code ec;
    fs::remove_all(b.data, ec);
    fs::create_directories(b.data);
    (headless ? b.firstHeadless : b.firstWindow) = RunUntil(b.exe, GameArgs(b, headless), display, "longest-startup-frame-ns");
  }
  for (int i = 0; i < runs; ++i) {
    for (Build& b : builds) (headless ? b.headless : b.window).push_back(RunUntil(b.exe, GameArgs(b, headless), display, "longest-startup-frame-ns"));
    // The floor idles after its first frame, so its libraries can be read before it is asked to quit.
    floor.push_back(RunUntil(floorExe, FloorArgs(headless, true), display, "first-frame"));
  }
}

// One idle run in a window of every build and of the floor, one after the other.
void MeasureIdle(std::vector<Build>& builds, const std::string& display, long long idleNs, const std::string& floorExe, Run& floor) {
  for (Build& b : builds) b.idle = RunUntil(b.exe, GameArgs(b, false), display, "longest-startup-frame-ns", false, idleNs);
  floor = RunUntil(floorExe, FloorArgs(false, true), display, "first-frame", false, idleNs);
}

double MedianOf(const std::vector<Run>& runs, double Run::*field) {
  std::vector<double> v;
  for (const Run& r : runs) v.push_back(r.*field);
  return Median(v);
}

double Ratio(double game, double floor) { return game > 0 && floor > 0 ? game / floor : -1; }

// The table, and this build's limits; false when a limit is exceeded or a figure is missing.
struct Figures {
  double idleGame, idleFloor, headlessGame, headlessFloor, windowGame, windowFloor, peakGame, peakFloor, libsGame, libsFloor;
};

void PrintTable(const std::string& name, const Figures& f, int runs, double idleSeconds) {
  std::printf("\n%s\n", name.c_str());
  std::printf("| figure | Tangent | bare SDL | ratio | goal |\n|---|---|---|---|---|\n");
  std::printf("| idle on the home screen in a window, CPU over %.0f s | %.1f %% of a core | %.1f %% | %.1f | ratio <= 3 |\n", idleSeconds,
              f.idleGame * 100, f.idleFloor * 100, Ratio(f.idleGame, f.idleFloor));
  std::printf("| start to the home window, headless (median of %d) | %.1f ms | %.1f ms | %.2f | ratio <= 3 |\n", runs, f.headlessGame, f.headlessFloor,
              Ratio(f.headlessGame, f.headlessFloor));
  std::printf("| start to the home window, in a window (median of %d) | %.1f ms | %.1f ms | %.2f | ratio <= 1.3 |\n", runs, f.windowGame,
              f.windowFloor, Ratio(f.windowGame, f.windowFloor));
  std::printf("| peak memory (start in a window) | %.1f MB | %.1f MB | %.2f | <= 30 MB |\n", f.peakGame, f.peakFloor, Ratio(f.peakGame, f.peakFloor));
  std::printf("| shared libraries loaded | %.0f | %.0f | | <= 70 |\n", f.libsGame, f.libsFloor);
}

bool CheckLimits(const Figures& f) {
  bool ok = bench::Check("idle home screen in a window, CPU / bare SDL's", Ratio(f.idleGame, f.idleFloor), bench::Bound::AtMost, 3);
  ok &= bench::Check("start to home headless / bare SDL's", Ratio(f.headlessGame, f.headlessFloor), bench::Bound::AtMost, 3);
  ok &= bench::Check("start to home in a window / bare SDL's", Ratio(f.windowGame, f.windowFloor), bench::Bound::AtMost, 1.3);
  ok &= bench::Check("peak memory of a start in a window", f.peakGame, bench::Bound::AtMost, 30, " MB");
  ok &= bench::Check("shared libraries loaded", f.libsGame, bench::Bound::AtMost, 70);
  return ok;
}

// An Xvfb server of our own for the window runs, started once; its display name, or "" when
// there is none to be had.
class OwnXvfb {
 public:
  OwnXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number and a newline once it accepts clients.
    std::string out;
    const long long giveUp = NowNs() + 10 * kSecond;
    while (out.find('\n') == std::string::npos && NowNs() < giveUp && ReadUntil(fds[0], out, NowNs() + kSecond / 100)) {
    }
    close(fds[0]);
    if (auto end = out.find('\n'); end != std::string::npos && end > 0) display_ = ":" + out.substr(0, end);
  }
  ~OwnXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  for (std::size_t from = 0; from <= all.size();) {
    std::size_t to = all.find(':', from);
    if (to == std::string::npos) to = all.size();
    if (access((fs::path(all.substr(from, to - from)) / program).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  double idleSeconds = 20;
  std::vector<std::string> compare;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--idle-seconds" && i + 1 < argc) idleSeconds = std::max(1.0, std::atof(argv[++i]));
    else if (a == "--compare" && i + 1 < argc) compare.push_back(argv[++i]);
    else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--idle-seconds S] [--compare OTHER-GAME-EXECUTABLE]\n");
      return 2;
    }
  }
  const fs::path self = fs::canonical("/proc/self/exe");
  const std::string exe = (self.parent_path() / "../../game/tangent").lexically_normal().string();
  const std::string minimal = (self.parent_path() / "minimal_window").string();
  for (const std::string& needed : {exe, minimal})
    if (!fs::exists(needed)) {
      std::fprintf(stderr, "startup: no %s\n", needed.c_str());
      return 1;
    }
  const fs::path scratch = fs::temp_directory_path() / ("tangent-bench-startup-" + std::to_string(getpid()));
  std::vector<Build> builds;
  for (std::size_t i = 0; i < compare.size(); ++i)
    builds.push_back({"compared: " + compare[i], fs::absolute(compare[i]).string(), scratch / ("compared" + std::to_string(i)), {}, {}, {}, {}, {}});
  builds.push_back({"this build: " + exe, exe, scratch / "this", {}, {}, {}, {}, {}});

  std::vector<Run> floorHeadless, floorWindow;
  Run floorIdle;
  Measure(builds, true, "", runs, minimal, floorHeadless);

  std::string display;
  if (const char* d = std::getenv("DISPLAY"); d && *d) display = d;
  std::unique_ptr<OwnXvfb> server;
  if (display.empty() && OnPath("Xvfb")) {
    server = std::make_unique<OwnXvfb>();
    display = server->display();
  }
  if (!display.empty()) {
    Measure(builds, false, display, runs, minimal, floorWindow);
    MeasureIdle(builds, display, static_cast<long long>(idleSeconds * kSecond), minimal, floorIdle);
  } else {
    std::printf("no display and no Xvfb: the window figures are not measured\n");
  }

  bool ok = true;
  for (const Build& b : builds) {
    Figures f{b.idle.idleShare,
              floorIdle.idleShare,
              MedianOf(b.headless, &Run::homeMs),
              MedianOf(floorHeadless, &Run::homeMs),
              MedianOf(b.window, &Run::homeMs),
              MedianOf(floorWindow, &Run::homeMs),
              MedianOf(b.window, &Run::peakMb),
              MedianOf(floorWindow, &Run::peakMb),
              MedianOf(b.window, &Run::libraries),
              MedianOf(floorWindow, &Run::libraries)};
    PrintTable(b.name, f, runs, idleSeconds);
    std::printf("longest start-up frame: %.1f ms headless, %.1f ms in a window; first start on a new data folder: %.1f ms headless, %.1f ms in a window\n",
                MedianOf(b.headless, &Run::longestFrameMs), MedianOf(b.window, &Run::longestFrameMs), b.firstHeadless.homeMs, b.firstWindow.homeMs);
    if (&b == &builds.back()) ok = CheckLimits(f);
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return ok ? 0 : 1;
}
