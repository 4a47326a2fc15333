// Tangent: starts the engine with the command line and runs the first scene.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/scenes.h"
#include "platform/app/allocator.h"
#include "platform/app/engine.h"
#include "platform/app/host.h"
#include "platform/audio/audio_device.h"
#include "platform/automation/automation.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/text/font_locator.h"
#include "platform/render/text/font_registry.h"
#include "platform/setup/standard_modules.h"

namespace {

// TANGENT_TIMING=1 prints monotonic timestamps that the process benchmark reads.
void Stamp(const char* what) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "timing: %s %lld\n", what, static_cast<long long>(ns));
}

// What one run of the game owns. It lives on the heap: in the browser main returns while the
// game goes on, one frame per animation frame.
struct GameRun {
  std::unique_ptr<plat::Engine> engine;
  bool timing = std::getenv("TANGENT_TIMING") != nullptr;
};

// The end of a run: the engine is gone before the last lines, so nothing logged while it shuts
// down comes after them. Its worker pool goes with it, having run what was queued (the font
// lookups among them), so fontconfig is free to go.
int Finish(GameRun& run, int code) {
  if (run.timing) Stamp("loop-ended");
  std::vector<std::string> unwritten;
  if (const auto* automation = run.engine->findModule<plat::Automation>()) unwritten = automation->unwrittenOutputs();
  run.engine.reset();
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

}  // namespace

int main(int argc, char** argv) {
  plat::KeepAllocatorSmall();
  std::vector<std::string> args(argv + 1, argv + argc);
  plat::ParsedArgs parsed = plat::ParseArgs(args);
  if (!parsed.config) {
    std::fputs(parsed.message.c_str(), parsed.exitCode ? stderr : stdout);
    return parsed.exitCode;
  }
  plat::AudioDevice::ChooseConverters();  // before the pool's threads use SDL
  auto run = std::make_unique<GameRun>();
  // The run's worker pool, made before the engine so that work overlaps its start; the engine
  // owns it from then on.
  auto workers = std::make_unique<plat::WorkerPool>();
  // The first frame draws text: the font lookups get ready on the pool while SDL opens the display.
  plat::text::FontRegistry::PrepareLookups(*workers);
  // So do the home window's images: decoding its backdrop would otherwise stall the frame
  // that first draws it.
  auto images = std::make_unique<plat::ImagePrefetch>(tangent::HomePictureImages());
  run->engine = std::make_unique<plat::Engine>(*parsed.config, std::move(workers));
  plat::Engine& engine = *run->engine;
  std::string why;
  if (!engine.ok() || !plat::AddStandardModules(engine, &why)) {
    std::fprintf(stderr, "tangent: %s\n", engine.ok() ? why.c_str() : engine.error().c_str());
    if (engine.ok()) engine.ShowStartFailure(why);
    images.reset();
    return Finish(*run, 1);
  }
  engine.Add<plat::ImagePrefetch>(std::move(*images));
  images.reset();
  tangent::RegisterScenes();
  if (run->timing) engine.frameEnded.Add([first = true]() mutable {
    if (first) Stamp("first-frame");
    first = false;
  });
  std::shared_ptr<GameRun> owner(std::move(run));
  return plat::RunMainLoop(engine, [owner](int code) { return Finish(*owner, code); });
}
