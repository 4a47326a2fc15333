#pragma once
// What the whole-process benchmarks share: the monotonic clock the game's "timing:" lines are
// stamped with, reading a child's output against a deadline, the stamps in it, medians, and the
// CPU time a child has used.
#include <dirent.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr long long kSecond = 1'000'000'000;

// Reads what the child writes into out until the deadline (or the end, when deadline is 0).
// False once the child closed its end.
inline bool ReadUntil(int fd, std::string& out, long long deadline) {
  std::array<char, 4096> buf;
  for (;;) {
    int waitMs = -1;
    if (deadline) {
      long long left = deadline - NowNs();
      if (left <= 0) return true;
      waitMs = static_cast<int>(left / 1'000'000) + 1;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) < 0) return false;
    if (p.revents == 0) continue;
    ssize_t n = read(fd, buf.data(), buf.size());
    if (n <= 0) return false;
    out.append(buf.data(), static_cast<std::size_t>(n));
  }
}

// The value of the line "timing: <what> <value>" in out, or -1 when there is none yet.
inline long long StampOf(const std::string& out, const char* what) {
  const std::string key = std::string("timing: ") + what + " ";
  auto at = out.find(key);
  if (at == std::string::npos) return -1;
  auto end = out.find('\n', at);
  if (end == std::string::npos) return -1;  // the line is not all there yet
  return std::stoll(out.substr(at + key.size(), end - at - key.size()));
}

// The median of the figures that were measured (negative ones were not), or -1 without any.
inline double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// CPU time of every live thread of pid, in nanoseconds (the first field of each thread's
// schedstat), or -1 when the process is gone.
inline long long CpuNs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  long long total = 0;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  closedir(dir);
  return total;
}

}  // namespace bench
