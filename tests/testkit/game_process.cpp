/*
 * Runs the game as a child process and reports how it ended. The constructor builds the arguments
 * and environment, then forks; Wait() reaps the child and only then reads the stderr file, which
 * is complete by that time. pid_ ties them together: it is positive only while a child is left to
 * reap, so a second Wait() returns the default GameExit.
 */
#include "testkit/game_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

extern char** environ;

namespace testkit {

GameProcess::GameProcess(const std::vector<std::string>& args, std::filesystem::path stderrFile)
    : stderrFile_(std::move(stderrFile)) {
  namespace fs = std::filesystem;
  // A test at build/tests/some_test leads to build/game/tangent.
  const fs::path exe = fs::canonical("/proc/self/exe").parent_path().parent_path() / "game" / "tangent";
  if (!fs::exists(exe)) {
    ADD_FAILURE() << "no game executable at " << exe << ": build the whole tree (./dev test does)";
    return;
  }
  std::vector<std::string> argStore{exe.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken once argStore is full, as growing it would move the strings.
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore{"ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = open("/dev/null", O_WRONLY);
    // _exit skips the exit handlers copied from the test process.
    if (err < 0 || null < 0 || dup2(err, 2) < 0 || dup2(null, 1) < 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid_ < 0) ADD_FAILURE() << "cannot start " << exe << ": " << std::strerror(errno);
}

GameProcess::~GameProcess() {
  if (pid_ > 0) Wait();
}

GameExit GameProcess::Wait() {
  GameExit out;
  if (pid_ <= 0) return out;
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
  pid_ = -1;
  if (waited < 0) {
    ADD_FAILURE() << "cannot wait for the game: " << std::strerror(errno);
    return out;
  }
  // Signal 11 gives 139.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(stderrFile_);
  for (std::string line; std::getline(in, line);) out.stderrLines.push_back(line);
  return out;
}

}  // namespace testkit
