#pragma once
// The game executable built beside the test binaries (build/.../game/tangent), run as its own
// process, as a player or a script starts it.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct GameExit {
  int code = -1;  // the exit code, or 128 + the signal that ended it; -1 when it never ran
  std::vector<std::string> stderrLines;
};

class GameProcess {
 public:
  // Starts the game with `args`: its stderr goes to `stderrFile`, its stdout nowhere, and its
  // leak report (fontconfig keeps its caches) is off. A failure to start is a test failure.
  GameProcess(const std::vector<std::string>& args, std::filesystem::path stderrFile);
  // Waits for the game if Wait() has not.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  GameExit Wait();

 private:
  pid_t pid_ = -1;
  std::filesystem::path stderrFile_;
};

}  // namespace testkit
