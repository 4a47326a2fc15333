/*
 * Checks each map in a forked child that sends its verdict back through a pipe as one line of
 * text. CheckAndReport writes the fields in the order Reap parses them, so the two must change
 * together. When `jobs` children are running, the oldest is reaped before the next starts, even if
 * a later one has finished.
 */
#include "tools/level_checker/check_in_children.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace tangent::checker {

MapVerdict VerdictOf(int map, const Result& r) {
  MapVerdict v;
  v.map = map;
  v.passable = r.passable;
  v.why = r.why;
  v.taps = r.taps;
  v.narrowestWindow = r.narrowestWindow;
  v.difficulty = r.difficulty;
  // Frames at 60 per second: passFrame 900 is 15 s.
  v.seconds = r.passFrame / 60.0;
  return v;
}

namespace {

struct Child {
  pid_t pid;
  std::size_t slot;
  int fd;
};

[[noreturn]] void CheckAndReport(int map, int fd) {
  Options o;
  o.level = map;
  const auto t0 = std::chrono::steady_clock::now();
  const MapVerdict v = VerdictOf(map, Check(o));
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  char line[1024];
  // %.17g: the figures cross the pipe without losing a bit.
  const int n = std::snprintf(line, sizeof line, "%d %d %.17g %.17g %.17g %.17g %s\n", v.passable ? 1 : 0, v.taps, v.narrowestWindow,
                              v.difficulty, v.seconds, secs, v.why.c_str());
  // snprintf returns the length it wanted, so a long reason is capped at the 1023 characters that
  // fit.
  if (::write(fd, line, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof line) - 1))) < 0) ::_exit(3);
  ::_exit(0);
}

void Reap(const Child& c, MapVerdict& v) {
  std::string text;
  char buf[512];
  // read returns 0 only when every write end is closed; the parent therefore closes its own copy
  // right after the fork, or this loop would never end.
  for (ssize_t n; (n = ::read(c.fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(c.fd);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  std::istringstream in(text);
  int passable = 0;
  if (in >> passable >> v.taps >> v.narrowestWindow >> v.difficulty >> v.seconds >> v.checkSeconds) {
    v.passable = passable != 0;
    // The reason comes last because it may contain spaces.
    std::getline(in >> std::ws, v.why);
  } else {
    // This is the raw wait status: on Linux exit code 3 shows as 768.
    v.why = "its check ended without a verdict (status " + std::to_string(status) + ")";
  }
}

}  // namespace

std::vector<MapVerdict> CheckInChildren(const std::vector<int>& maps, int jobs) {
  std::vector<MapVerdict> verdicts(maps.size());
  std::vector<Child> running;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    verdicts[i].map = maps[i];
    // A `jobs` of zero or less still runs one child at a time.
    if (static_cast<int>(running.size()) >= std::max(1, jobs)) {
      Reap(running.front(), verdicts[running.front().slot]);
      running.erase(running.begin());
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      verdicts[i].why = "no pipe for its check";
      continue;
    }
    std::fflush(nullptr);  // what the parent has buffered is not written twice
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      CheckAndReport(maps[i], pipeFds[1]);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
      ::close(pipeFds[0]);
      verdicts[i].why = "no process for its check";
      continue;
    }
    running.push_back({pid, i, pipeFds[0]});
  }
  for (const Child& c : running) Reap(c, verdicts[c.slot]);
  return verdicts;
}

}  // namespace tangent::checker
