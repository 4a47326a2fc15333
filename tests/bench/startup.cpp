// Start-up of the game as a player meets it: process start (the fork) to the home window on a
// presented frame, the peak memory of the process until then, and the longest frame the game
// worked on before it. Medians of whole runs of the release game, headless and in a window.
//
// The game says when home is on screen ("timing: home-shown", StartupWatch) and how long its
// longest start-up frame was; the benchmark then asks it to quit (SIGTERM, which SDL turns into
// a quit) and takes the child's peak resident memory from wait4, so the memory is that of
// start-up, not of a long run. Each build keeps one data folder made for the benchmark: its
// first start (which creates the preference store) is shown on its own and not counted, the
// counted runs are a returning player's.
//
// The window runs use $DISPLAY where there is one; otherwise, where Xvfb is installed, the
// benchmark starts one Xvfb server for all of them, so the server's own start is not counted.
// Beside the game, in alternating runs, minimal_window (SDL alone opening the window and its
// renderer as the engine does, one cleared frame presented) gives the floor of this display.
//
//   bench_startup [--runs N] [--compare OTHER-GAME-EXECUTABLE]
// --compare alternates runs of another build of the game (say, the one before a change) with
// this one, and prints both.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

using bench::kSecond;
using bench::Median;
using bench::NowNs;
using bench::ReadUntil;
using bench::StampOf;

namespace fs = std::filesystem;

constexpr long long kGiveUp = 30 * kSecond;  // a run that shows no home by then has failed

struct Run {
  double homeMs = -1, peakMb = -1, longestFrameMs = -1;
};

// Starts exe with args (and DISPLAY set to display, or unset when empty), waits for the stamp
// `until`, then asks it to quit unless it quits by itself. The start is the moment before the
// fork.
Run RunUntil(const std::string& exe, const std::vector<std::string>& args, const std::string& display, const char* until,
             bool quitsByItself = false) {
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
  if (!arrived) kill(pid, SIGKILL);
  else if (!quitsByItself) kill(pid, SIGTERM);
  ReadUntil(pipefd[0], out, 0);
  close(pipefd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  Run r;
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

// A build of the game under measure: its executable and its own data folder.
struct Build {
  std::string name, exe;
  fs::path data;
  std::vector<Run> runs;
  Run firstStart;
};

std::vector<std::string> GameArgs(const Build& b, bool headless) {
  std::vector<std::string> args{"--data-dir", b.data.string()};
  if (headless) args.insert(args.begin(), "--headless");
  return args;
}

// Runs every build `runs` times, alternating, after each one's first start; with a floor
// program, that runs in every round too, into `floor`.
void Measure(std::vector<Build>& builds, bool headless, const std::string& display, int runs, const std::string& floorExe = "",
             std::vector<Run>* floor = nullptr) {
  for (Build& b : builds) {
    std::error_code ec;
    fs::remove_all(b.data, ec);
    fs::create_directories(b.data);
    b.runs.clear();
    b.firstStart = RunUntil(b.exe, GameArgs(b, headless), display, "longest-startup-frame-ns");
  }
  for (int i = 0; i < runs; ++i) {
    for (Build& b : builds) b.runs.push_back(RunUntil(b.exe, GameArgs(b, headless), display, "longest-startup-frame-ns"));
    if (floor) floor->push_back(RunUntil(floorExe, {}, display, "loop-ended", true));
  }
}

void Print(const std::vector<Build>& builds, const std::string& where, int runs) {
  for (const Build& b : builds) {
    std::vector<double> home, peak, frame;
    for (const Run& r : b.runs) {
      home.push_back(r.homeMs);
      peak.push_back(r.peakMb);
      frame.push_back(r.longestFrameMs);
    }
    std::printf("start to home shown (%s%s): median %.1f ms of %d runs (target <= 100); peak memory %.1f MB; longest start-up frame %.1f ms\n",
                where.c_str(), builds.size() > 1 ? (", " + b.name).c_str() : "", Median(home), runs, Median(peak), Median(frame));
    std::printf("  first start, a new data folder (%s%s): %.1f ms; peak memory %.1f MB; longest start-up frame %.1f ms\n", where.c_str(),
                builds.size() > 1 ? (", " + b.name).c_str() : "", b.firstStart.homeMs, b.firstStart.peakMb, b.firstStart.longestFrameMs);
  }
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
  std::string compare;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--compare" && i + 1 < argc) compare = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--compare OTHER-GAME-EXECUTABLE]\n");
      return 2;
    }
  }
  const fs::path self = fs::canonical("/proc/self/exe");
  const std::string exe = (self.parent_path() / "../../game/tangent").lexically_normal().string();
  const std::string minimal = (self.parent_path() / "minimal_window").string();
  if (!fs::exists(exe)) {
    std::fprintf(stderr, "startup: no game executable at %s\n", exe.c_str());
    return 1;
  }
  const fs::path scratch = fs::temp_directory_path() / ("tangent-bench-startup-" + std::to_string(getpid()));
  std::vector<Build> builds;
  if (!compare.empty()) builds.push_back({"compared", fs::absolute(compare).string(), scratch / "compared", {}, {}});
  builds.push_back({"this build", exe, scratch / "this", {}, {}});

  Measure(builds, true, "", runs);
  Print(builds, "headless", runs);

  std::string display;
  if (const char* d = std::getenv("DISPLAY"); d && *d) display = d;
  std::unique_ptr<OwnXvfb> server;
  if (display.empty() && OnPath("Xvfb")) {
    server = std::make_unique<OwnXvfb>();
    display = server->display();
    if (display.empty()) std::fprintf(stderr, "startup: Xvfb did not start; no window figures\n");
  }
  if (!display.empty()) {
    const std::string where = std::string("window on ") + display + (server ? ", the benchmark's Xvfb" : "");
    std::vector<Run> floor;
    const bool withFloor = fs::exists(minimal);
    Measure(builds, false, display, runs, minimal, withFloor ? &floor : nullptr);
    Print(builds, where, runs);
    if (withFloor) {
      std::vector<double> ms, peak;
      for (const Run& r : floor) {
        ms.push_back(r.homeMs);
        peak.push_back(r.peakMb);
      }
      std::printf("  floor: minimal SDL window to its first presented frame (%s): median %.1f ms of %d runs; peak memory %.1f MB\n", where.c_str(),
                  Median(ms), runs, Median(peak));
    }
  } else {
    std::printf("start to home shown (window): no display and no Xvfb; not measured\n");
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
