// Tangent: starts the engine with the command line and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "game/scenes/scenes.h"
#include "platform/app/engine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  if (!parsed.config) {
    std::fputs(parsed.message.c_str(), parsed.exitCode ? stderr : stdout);
    return parsed.exitCode;
  }
  tangent::RegisterScenes();
  plat::Engine engine(*parsed.config);
  if (!engine.ok()) {
    std::fprintf(stderr, "tangent: %s\n", engine.error().c_str());
    return 1;
  }
  return engine.Run();
}
