// Whole-process figures of the game executable: start to the first presented frame, quit time
// (end of the loop to process exit), and the CPU share of one core while idling at 60 frames
// per second. Runs build/.../game/tangent as a child, headless; medians of several runs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

struct RunResult {
  double startMs = -1, quitMs = -1, cpuShare = -1;
};

RunResult RunOnce(const std::string& exe, const std::vector<std::string>& args) {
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
  std::array<char, 4096> buf;
  ssize_t n;
  while ((n = read(pipefd[0], buf.data(), buf.size())) > 0) out.append(buf.data(), n);
  close(pipefd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  long long tEnd = NowNs();
  auto stampOf = [&](const char* what) -> long long {
    auto at = out.find(std::string("timing: ") + what + " ");
    return at == std::string::npos ? -1 : std::stoll(out.substr(at + std::strlen("timing: ") + std::strlen(what) + 1));
  };
  RunResult r;
  long long first = stampOf("first-frame"), ended = stampOf("loop-ended");
  if (first > 0) r.startMs = (first - t0) / 1e6;
  if (ended > 0) r.quitMs = (tEnd - ended) / 1e6;
  double cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
  r.cpuShare = cpu / ((tEnd - t0) / 1e9);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "process_timing: tangent exited with status %d\n", status);
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  auto self = std::filesystem::canonical("/proc/self/exe");
  std::string exe = (self.parent_path() / "../../game/tangent").lexically_normal().string();
  if (!std::filesystem::exists(exe)) {
    std::fprintf(stderr, "process_timing: no game executable at %s\n", exe.c_str());
    return 1;
  }
  std::vector<double> starts, quits, idle;
  for (int i = 0; i < 7; ++i) {
    RunResult r = RunOnce(exe, {"--headless", "--max-frames", "1"});
    starts.push_back(r.startMs);
    quits.push_back(r.quitMs);
  }
  for (int i = 0; i < 3; ++i) idle.push_back(RunOnce(exe, {"--headless", "--max-frames", "180"}).cpuShare);
  std::printf("process start to first frame (headless): median %.1f ms of 7 runs (target <= 50)\n", Median(starts));
  std::printf("quit, end of loop to process exit:       median %.1f ms of 7 runs (target <= 100)\n", Median(quits));
  std::printf("CPU while idling 3 s at 60 fps (headless): median %.2f %% of one core of 3 runs (target <= 3)\n", Median(idle) * 100);
  if (std::getenv("DISPLAY")) {
    std::vector<double> windowed;
    for (int i = 0; i < 3; ++i) windowed.push_back(RunOnce(exe, {"--max-frames", "180"}).cpuShare);
    std::printf("CPU while idling 3 s at 60 fps (window on %s): median %.2f %% of one core\n", std::getenv("DISPLAY"), Median(windowed) * 100);
  }
  (void)argc;
  (void)argv;
  return 0;
}
