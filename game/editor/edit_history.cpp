/*
 * Keeps done and undone steps in one list, split by an index that Undo and Redo move.
 */
#include "game/editor/edit_history.h"

#include <utility>

namespace tangent {

bool EditHistory::Push(Step step) {
  if (running_ || !step.undo || !step.redo) return false;
  steps_.resize(next_);
  steps_.push_back(std::move(step));
  if (steps_.size() > kMaxSteps) steps_.erase(steps_.begin());
  next_ = steps_.size();
  return true;
}

bool EditHistory::Undo() {
  if (!canUndo() || running_) return false;
  // While this is set Push refuses, so a step's callback cannot cut or shift steps_ under the
  // function being run.
  running_ = true;
  --next_;
  steps_[next_].undo();
  running_ = false;
  return true;
}

bool EditHistory::Redo() {
  if (!canRedo() || running_) return false;
  running_ = true;
  steps_[next_].redo();
  ++next_;
  running_ = false;
  return true;
}

void EditHistory::Clear() {
  steps_.clear();
  next_ = 0;
}

}  // namespace tangent
