/*
 * Gets a verdict on a map by running the level checker as a child process and reading what it
 * prints. CheckMap finds the program, writes the map to a temporary file, starts the child with
 * its output on a pipe, waits for it and has ParseCheckerLine turn the text into a MapVerdict. A
 * step that fails before the child runs comes back as a verdict with ran false and the reason in
 * why. The call blocks until the child ends.
 */
#include "game/editor/map_check.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <regex>
#include <vector>

#include "platform/storage/regular_file.h"

extern char** environ;

namespace tangent {

std::string MapVerdict::Describe() const {
  char line[160];
  // An empty why tells a check that was not asked for yet from one that failed to run.
  if (!ran && why.empty()) return "not checked yet";
  if (!ran) return "level checker did not run: " + why;
  if (!passable) return "NOT passable: " + why;
  std::snprintf(line, sizeof line, "passable, fewest taps %d, narrowest window %.1f frames (checked in %.1f s)", taps, narrowestWindow, seconds);
  return line;
}

MapVerdict ParseCheckerLine(const std::string& output) {
  static const std::regex kPassable(R"(passable, fewest taps (\d+), narrowest window ([0-9.]+) frames)");
  static const std::regex kNot(R"(NOT passable: (.*) \([0-9.]+ s\))");
  MapVerdict v;
  std::smatch m;
  // For "NOT passable: no way up (5.1 s)" why becomes "no way up"; the time in brackets is cut
  // off.
  if (std::regex_search(output, m, kNot)) {
    v.ran = true;
    v.why = m[1].str();
  } else if (std::regex_search(output, m, kPassable)) {
    v.ran = v.passable = true;
    v.taps = std::stoi(m[1].str());
    v.narrowestWindow = std::stod(m[2].str());
  } else {
    v.why = output.empty() ? "it printed nothing" : "its output was not understood: " + output.substr(0, 200);
  }
  return v;
}

std::optional<std::filesystem::path> FindLevelChecker() {
  std::error_code ec;
  // A path set here is binding: if it names no regular file the result is empty, and the build
  // tree is not tried.
  if (const char* env = std::getenv("TANGENT_LEVEL_CHECKER"); env && *env) {
    if (std::filesystem::is_regular_file(env, ec)) return std::filesystem::path(env);
    return std::nullopt;
  }
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // game/tangent, tests/test_*, tools/level_checker/level_checker: all one level below the build.
  const std::filesystem::path candidate = self.parent_path().parent_path() / "tools" / "level_checker" / "level_checker";
  if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return std::nullopt;
}

MapVerdict CheckMap(const MapData& map) {
  MapVerdict v;
  const auto checker = FindLevelChecker();
  if (!checker) {
    v.why = "the level_checker program was not found (build it, or set TANGENT_LEVEL_CHECKER)";
    return v;
  }
  std::error_code ec;
  // A fresh file of its own (mkstemps): in the shared temporary folder a name known in advance
  // could be taken first by a link to some other file, which the write would then replace.
  std::string name = (std::filesystem::temp_directory_path(ec) / "tangent_edit_check_XXXXXX.json").string();
  // The 5 is the length of ".json", which mkstemps leaves alone while it replaces the X's inside
  // name; the path is therefore copied from name after the call.
  const int fd = ::mkstemps(name.data(), 5);
  const std::filesystem::path file = name;
  if (fd < 0) {
    v.why = "cannot make a file in " + file.parent_path().string() + ": " + std::strerror(errno);
    return v;
  }
  const int written = plat::WriteFully(fd, MapToJson(map) + '\n');
  // close stands first in the test so that the descriptor is released even when the write failed.
  if (::close(fd) != 0 || written != 0) {
    v.why = "cannot write " + file.string();
    std::filesystem::remove(file, ec);
    return v;
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    v.why = "cannot make a pipe";
    std::filesystem::remove(file, ec);
    return v;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  // The checker never needs a window or a sound device.
  std::vector<std::string> env;
  // Inherited settings of these two variables are dropped, so each has one entry, the dummy one
  // added below.
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    if (s.rfind("SDL_VIDEODRIVER=", 0) != 0 && s.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(std::move(s));
  }
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  // These pointers lead into the strings of env, which must not grow or change from here until the
  // spawn.
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string program = checker->string(), fileArg = file.string();
  char* argv[] = {program.data(), fileArg.data(), nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  // The parent's own write end has to be closed before reading: while it stays open, read would
  // not report the end of the output and the loop below would hang.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string output;
  if (spawned == 0) {
    char buf[4096];
    ssize_t n;
    // The pipe is emptied before waitpid, since a child blocked on a full pipe would not exit.
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) output.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(pipeFds[0]);
  std::filesystem::remove(file, ec);
  if (spawned != 0) {
    v.why = "cannot start " + program;
    return v;
  }
  v = ParseCheckerLine(output);
  v.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return v;
}

}  // namespace tangent
