#include "game/core/code_pipeline.h"

#include <exception>
#include <string>

#include "game/core/core.h"
#include "game/core/guarded_call.h"
#include "game/core/per_run.h"
#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace tangent {
namespace {

struct Pipeline {
  std::deque<std::function<void()>> _lstCallee;
  double _startSecOnCurTicker = 0;
  bool _hasInit = false;
};
// What is still queued when the run ends goes with it: the next run never runs it.
PerRun<Pipeline> _pipeline;

}  // namespace

bool CodePipeline::Init() {
  Pipeline& p = _pipeline.get();
  if (p._hasInit) return true;
  Core* core = Core::Find();
  if (!core) {
    plat::Log::Error("@CodePipeline no Core component exists; add one to the first scene before starting the pipeline");
    return false;
  }
  p._hasInit = true;
  // The ticker runs for the life of the core component; its first pass runs now, the next one
  // on the frame after this one. A routine started while the first scene is built would step
  // again in the first frame itself, which would put the first queued calls (the UI packages,
  // the first windows and their drawing) on the frame that already builds the scene.
  plat::Engine* engine = plat::Engine::Current();
  const int initFrame = engine && !engine->inFrame() ? plat::Time::frameCount() - 1 : plat::Time::frameCount();
  core->StartRoutine([initFrame]() -> plat::Routine {
    Pass();
    for (;;) {
      co_await plat::NextFrame{};
      if (plat::Time::frameCount() > initFrame) Pass();
    }
  });
  return true;
}

void CodePipeline::Push4Invoke(std::function<void()> callee) { _pipeline.get()._lstCallee.push_back(std::move(callee)); }

bool CodePipeline::hasInit() { return _pipeline.get()._hasInit; }
std::size_t CodePipeline::pending() { return _pipeline.get()._lstCallee.size(); }

void CodePipeline::OnCoreDestroyed() {
  // Only the end of a run (or of a test's engine) destroys the core; what was still waiting
  // belonged to that run.
  Pipeline& p = _pipeline.get();
  p._hasInit = false;
  p._lstCallee.clear();
}

void CodePipeline::Pass() {
  Pipeline& p = _pipeline.get();
  p._startSecOnCurTicker = plat::Time::realtimeSinceStartup();
  while (!p._lstCallee.empty()) {
    if (plat::Time::realtimeSinceStartup() - p._startSecOnCurTicker >= PROCESS_DUR_SEC) return;
    // Taken off the list before it runs, so a call that pushes more cannot disturb it.
    std::function<void()> callee = std::move(p._lstCallee.front());
    p._lstCallee.pop_front();
    if (callee && !GuardedCall(callee, "@CodePipeline a deferred call failed")) return;
  }
}

}  // namespace tangent
