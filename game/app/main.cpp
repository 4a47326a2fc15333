// Tangent: starts the engine with the command line and runs the first scene.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/setup/standard_modules.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  if (!parsed.config) {
    std::fputs(parsed.message.c_str(), parsed.exitCode ? stderr : stdout);
    return parsed.exitCode;
  }
  plat::Engine engine(*parsed.config);
  std::string why;
  if (!engine.ok() || !plat::AddStandardModules(engine, &why)) {
    std::fprintf(stderr, "tangent: %s\n", engine.ok() ? why.c_str() : engine.error().c_str());
    return 1;
  }
  tangent::RegisterScenes();
  // TANGENT_TIMING=1 prints monotonic timestamps that the process benchmark reads.
  const bool timing = std::getenv("TANGENT_TIMING") != nullptr;
  auto stamp = [](const char* what) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "timing: %s %lld\n", what, static_cast<long long>(ns));
  };
  if (timing) engine.frameEnded.Add([&, first = true]() mutable {
    if (first) stamp("first-frame");
    first = false;
  });
  int code = engine.Run();
  if (timing) stamp("loop-ended");
  return code;
}
