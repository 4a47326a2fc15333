#pragma once
// The editor's undo and redo. Every edit (a move, a field change, a drawn chain, a deletion)
// is recorded as one step holding how to take it back and how to do it again; Ctrl+Z walks
// back, Ctrl+Shift+Z forward. A new edit after an undo drops the steps that were undone, as
// desktop editors do. The history belongs to one editor session: loading another map clears
// it, since its steps point at objects of the old level.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tangent {

class EditHistory {
 public:
  struct Step {
    std::string label;            // shown in the panel's status ("undo: move circle 3")
    std::function<void()> undo;   // puts the level back as it was before the edit
    std::function<void()> redo;   // does the edit again
  };

  // Records an edit that has already been done. Steps without both halves are refused.
  bool Push(Step step);
  // Takes back the newest edit; false (and nothing happens) when there is none.
  bool Undo();
  // Does the newest undone edit again; false when there is none.
  bool Redo();
  void Clear();

  bool canUndo() const { return next_ > 0; }
  bool canRedo() const { return next_ < steps_.size(); }
  // Label of the step Undo() / Redo() would take, empty when there is none.
  std::string undoLabel() const { return canUndo() ? steps_[next_ - 1].label : std::string(); }
  std::string redoLabel() const { return canRedo() ? steps_[next_].label : std::string(); }
  std::size_t size() const { return steps_.size(); }

  // The oldest steps go once the history holds this many.
  static constexpr std::size_t kMaxSteps = 500;

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;  // steps_[0, next_) are done, steps_[next_, size) are undone
  bool running_ = false;  // an undo or redo that records an edit of its own is not a new edit
};

}  // namespace tangent
