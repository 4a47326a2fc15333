// Whole-process figures of the game executable: start to the first frame, quit time (end of the
// loop to process exit), and the CPU share of one core while idling at 60 frames per second.
// Runs build/.../game/tangent as a child; medians of several runs.
//
// Headless, the first frame is never drawn, so where there is a display (under Xvfb in
// ./dev bench) the start is measured again to the first frame presented in a window, against
// minimal_window (the same window and renderer with SDL alone) in alternating runs: the ratio
// is what the game adds to SDL's own start on this display.
//
// The idle share of a whole run counts start-up and shutdown as idling. The steady-state share
// leaves them out: it is the CPU time the process's threads spent between two readings taken
// 1 s and 4 s after the first frame, over the wall time between them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

using bench::CpuNs;
using bench::kSecond;
using bench::Median;
using bench::NowNs;
using bench::ReadUntil;
using bench::StampOf;

constexpr long long kSettle = 1 * kSecond;  // after the first frame, before the steady-state window
constexpr long long kSteady = 3 * kSecond;  // the steady-state window

struct RunResult {
  double startMs = -1, quitMs = -1, cpuShare = -1, steadyShare = -1;
};

// steady: also read the steady-state share (the run must last kSettle + kSteady past its first
// frame).
RunResult RunOnce(const std::string& exe, const std::vector<std::string>& args, bool steady = false) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return {};
  long long t0 = NowNs();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    setenv("TANGENT_TIMING", "1", 1);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  std::string out;
  RunResult r;
  if (steady) {
    bool open = true;
    const long long giveUp = t0 + 30 * kSecond;
    while (open && StampOf(out, "first-frame") < 0 && NowNs() < giveUp) open = ReadUntil(pipefd[0], out, NowNs() + kSecond / 100);
    if (open && ReadUntil(pipefd[0], out, NowNs() + kSettle)) {
      long long c1 = CpuNs(pid), w1 = NowNs();
      bool stillOpen = ReadUntil(pipefd[0], out, w1 + kSteady);
      long long c2 = CpuNs(pid), w2 = NowNs();
      if (stillOpen && c1 >= 0 && c2 >= c1) r.steadyShare = static_cast<double>(c2 - c1) / static_cast<double>(w2 - w1);
    }
  }
  ReadUntil(pipefd[0], out, 0);
  close(pipefd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  long long tEnd = NowNs();
  long long first = StampOf(out, "first-frame"), ended = StampOf(out, "loop-ended");
  if (first > 0) r.startMs = static_cast<double>(first - t0) / 1e6;
  if (ended > 0) r.quitMs = static_cast<double>(tEnd - ended) / 1e6;
  double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  r.cpuShare = cpu / (static_cast<double>(tEnd - t0) / 1e9);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "process_timing: %s exited with status %d\n", exe.c_str(), status);
  return r;
}

// Enough frames at 60 per second for the steady-state window and a margin after it.
std::string SteadyFrames() { return std::to_string((kSettle + kSteady) * 60 / kSecond + 90); }

// Idle shares with the given mode arguments: of whole 3 s runs, and in the steady state.
void ReportIdle(const std::string& exe, const std::vector<std::string>& mode, const std::string& where) {
  auto with = [&](std::string frames) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"--max-frames", std::move(frames)});
    return args;
  };
  std::vector<double> whole, steady;
  for (int i = 0; i < 3; ++i) whole.push_back(RunOnce(exe, with("180")).cpuShare);
  for (int i = 0; i < 3; ++i) steady.push_back(RunOnce(exe, with(SteadyFrames()), true).steadyShare);
  std::printf("CPU while idling 3 s at 60 fps (%s), whole run:    median %.2f %% of one core of 3 runs%s\n", where.c_str(), Median(whole) * 100,
              where == "headless" ? " (target <= 3)" : "");
  std::printf("CPU while idling at 60 fps (%s), steady state:     median %.2f %% of one core of 3 runs, 3 s from 1 s after the first frame\n",
              where.c_str(), Median(steady) * 100);
}

}  // namespace

int main() {
  auto self = std::filesystem::canonical("/proc/self/exe");
  std::string exe = (self.parent_path() / "../../game/tangent").lexically_normal().string();
  std::string minimal = (self.parent_path() / "minimal_window").string();
  if (!std::filesystem::exists(exe)) {
    std::fprintf(stderr, "process_timing: no game executable at %s\n", exe.c_str());
    return 1;
  }
  std::vector<double> starts, quits;
  for (int i = 0; i < 7; ++i) {
    RunResult r = RunOnce(exe, {"--headless", "--max-frames", "1"});
    starts.push_back(r.startMs);
    quits.push_back(r.quitMs);
  }
  std::printf("process start to first frame (headless): median %.1f ms of 7 runs (target <= 50)\n", Median(starts));
  std::printf("quit, end of loop to process exit:       median %.1f ms of 7 runs (target <= 100)\n", Median(quits));
  ReportIdle(exe, {"--headless"}, "headless");

  const char* display = std::getenv("DISPLAY");
  if (!display) return 0;
  const std::string where = std::string("window on ") + display;
  if (!std::filesystem::exists(minimal)) {
    std::fprintf(stderr, "process_timing: no minimal window program at %s\n", minimal.c_str());
  } else {
    std::vector<double> game, floor;
    for (int i = 0; i < 7; ++i) {
      game.push_back(RunOnce(exe, {"--max-frames", "1"}).startMs);
      floor.push_back(RunOnce(minimal, {}).startMs);
    }
    const double g = Median(game), f = Median(floor);
    std::printf("process start to first presented frame (%s): median %.1f ms of 7 runs; minimal SDL window %.1f ms; ratio %.2f\n", where.c_str(), g,
                f, f > 0 ? g / f : -1);
  }
  ReportIdle(exe, {}, where);
  return 0;
}
