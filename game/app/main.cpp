// Tangent: starts the engine with the command line and runs the first scene.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/automation/automation.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/text/font_locator.h"
#include "platform/render/text/font_registry.h"
#include "platform/setup/standard_modules.h"

namespace {

// Runs the game to its end. The engine is gone when this returns, so nothing logged while it
// shuts down comes after the run's last line; `unwritten` lists the script's outputs that were
// not written.
int RunGame(const plat::EngineConfig& config, std::vector<std::string>& unwritten) {
  // The first frame draws text: fontconfig gets ready on a worker while SDL opens the display.
  std::future<void> fontLookups = plat::text::FontRegistry::PrepareLookups();
  // So do the home window's images: decoding its backdrop would otherwise stall the frame
  // that first draws it.
  auto images = std::make_unique<plat::ImagePrefetch>(tangent::HomePictureImages());
  plat::Engine engine(config);
  std::string why;
  if (!engine.ok() || !plat::AddStandardModules(engine, &why)) {
    std::fprintf(stderr, "tangent: %s\n", engine.ok() ? why.c_str() : engine.error().c_str());
    if (engine.ok()) engine.ShowStartFailure(why);
    images.reset();  // its workers are done before the engine's end closes the image decoder
    return 1;
  }
  engine.Add<plat::ImagePrefetch>(std::move(*images));
  images.reset();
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
  if (const auto* automation = engine.findModule<plat::Automation>()) unwritten = automation->unwrittenOutputs();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  if (!parsed.config) {
    std::fputs(parsed.message.c_str(), parsed.exitCode ? stderr : stdout);
    return parsed.exitCode;
  }
  std::vector<std::string> unwritten;
  int code = RunGame(*parsed.config, unwritten);
  plat::text::ReleaseFontconfig();
  // A scripted run whose screenshots or dumps are missing has not done what it was asked: a
  // bug report or a CI job must not take it for a success.
  if (!unwritten.empty()) {
    std::string list;
    for (const std::string& u : unwritten) list += (list.empty() ? "" : "; ") + u;
    std::fprintf(stderr, "tangent: %zu of the script's outputs not written: %s\n", unwritten.size(), list.c_str());
    if (code == 0) code = 1;
  }
  return code;
}
