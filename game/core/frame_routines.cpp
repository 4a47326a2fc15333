#include "game/core/frame_routines.h"

#include <exception>

#include "platform/app/engine.h"
#include "platform/app/time.h"
#include "platform/core/log.h"

namespace tangent {
namespace {

// The frame a start belongs to. The engine counts a frame once it has run, so between frames the
// count already names the coming frame; a start there belongs to the frame that just ended.
int CurrentFrame() {
  plat::Engine* engine = plat::Engine::Current();
  int count = plat::Time::frameCount();
  return engine && engine->inFrame() ? count : count - 1;
}

}  // namespace

bool FrameRoutines::StepSafely(const FrameStep& step) {
  try {
    return step();
  } catch (const std::exception& e) {
    plat::Log::Error("@" + owner_ + " a routine failed and was stopped: " + e.what());
  } catch (...) {
    plat::Log::Error("@" + owner_ + " a routine failed and was stopped");
  }
  return false;
}

void FrameRoutines::Start(FrameStep step) {
  if (!step) return;
  int frame = CurrentFrame();
  if (StepSafely(step)) running_.push_back({std::move(step), frame});
}

void FrameRoutines::Tick() {
  const int frame = CurrentFrame();
  // Steps may start routines (appended) or stop everything; walk by index over a count fixed
  // up front and re-check the bounds after each step.
  std::size_t count = running_.size();
  for (std::size_t i = 0; i < count && i < running_.size();) {
    if (running_[i].startedFrame >= frame) {
      ++i;
      continue;
    }
    FrameStep step = running_[i].step;  // the vector may grow while the step runs
    if (StepSafely(step)) {
      ++i;
    } else if (i < running_.size()) {
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
    }
  }
}

}  // namespace tangent
