#include "platform/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace plat::detail {

void RunCallback(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Tweens: ") + what + " threw: " + e.what());
  } catch (...) {
    Log::Exception(std::string("Tweens: ") + what + " threw an unknown exception");
  }
}

double TweenNode::fullDuration() const {
  if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

void TweenNode::GoTo(double t) {
  if (finished() || busy_) return;  // a callback of this very node cannot move it again
  busy_ = true;
  GoToNow(t);
  busy_ = false;
  if (completeAsked_ && !finished()) {
    completeAsked_ = false;
    Complete();
  }
}

void TweenNode::GoToNow(double t) {
  if (!TargetAlive()) {
    Kill();  // the object it animates is gone: nothing more is written or called
    return;
  }
  elapsed = t;
  if (t + kTimeSlack < delay) return;
  if (!started_) {
    started_ = true;
    OnStartup();
    if (finished()) return;
  }
  const double active = std::max(0.0, t - delay);
  const double cycleLength = duration;
  const bool done = cycleLength <= 0 || (loops >= 0 && active + kTimeSlack >= cycleLength * std::max(loops, 1));
  int cycle = 0;
  double inCycle = cycleLength;
  if (done) {
    cycle = std::max(loops, 1) - 1;
  } else {
    cycle = static_cast<int>(std::floor((active + kTimeSlack) / cycleLength));
    inCycle = std::clamp(active - cycle * cycleLength, 0.0, cycleLength);
  }
  Render(cycle, inCycle);
  if (finished()) return;
  RunCallback(onUpdate, "OnUpdate");
  if (finished()) return;
  // One call per cycle ended, also when a long step passes several.
  for (const int ended = done ? std::max(loops, 1) : cycle; cyclesEnded_ < ended;) {
    ++cyclesEnded_;
    RunCallback(onStepComplete, "OnStepComplete");
    if (finished()) return;
  }
  if (done) {
    completed_ = true;
    RunCallback(onComplete, "OnComplete");
  }
}

void TweenNode::Complete() {
  if (finished()) return;
  if (busy_) {  // asked from inside its own callbacks: finish once they return
    completeAsked_ = true;
    return;
  }
  if (loops < 0) {  // an endless tween completes at the end of the cycle it is in
    double active = std::max(0.0, elapsed - delay);
    loops = duration > 0 ? static_cast<int>(std::floor((active + kTimeSlack) / duration)) + 1 : 1;
  }
  GoTo(fullDuration());
}

void TweenNode::Kill() { killed_ = true; }

void TweenNode::ReleaseCallbacks() {
  aliveCheck = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
}

void TweenNode::Rewind() {
  completed_ = false;
  elapsed = 0;
  cyclesEnded_ = 0;
}

// ---- sequences ----

void SequenceNode::Place(Item item) {
  auto at = std::upper_bound(items_.begin(), items_.end(), item.at, [](double t, const Item& i) { return t < i.at; });
  items_.insert(at, std::move(item));
}

void SequenceNode::Kill() {
  TweenNode::Kill();
  for (Item& i : items_)
    if (i.tween) i.tween->Kill();
}

void SequenceNode::ReleaseCallbacks() {
  TweenNode::ReleaseCallbacks();
  for (Item& i : items_) {
    i.callback = nullptr;
    if (i.tween) i.tween->ReleaseCallbacks();
  }
}

void SequenceNode::ForEach(const std::function<void(TweenNode&)>& fn) {
  fn(*this);
  for (Item& i : items_)
    if (i.tween) i.tween->ForEach(fn);
}

void SequenceNode::RewindItems() {
  // Latest first, so a value animated twice ends at the start value of its first tween.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Rewind();
    it->fired = false;
  }
}

void SequenceNode::Rewind() {
  TweenNode::Rewind();
  RewindItems();
  cycle_ = 0;
}

void SequenceNode::Render(int cycle, double inCycle) {
  // At the end of a cycle every item is run to its end, whatever rounding the float duration
  // of a long sequence carries.
  constexpr double kWholeCycle = std::numeric_limits<double>::infinity();
  while (cycle_ < cycle) {  // finish the cycles this step passed through, then start again
    RunTo(kWholeCycle);
    if (finished()) return;
    RewindItems();
    ++cycle_;
  }
  RunTo(inCycle + kTimeSlack >= duration ? kWholeCycle : inCycle);
}

void SequenceNode::RunTo(double position) {
  // Items are not added once the sequence runs, so the list keeps still while callbacks run.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (position + kTimeSlack < item.at) break;
    if (item.tween) {
      if (!item.tween->finished()) item.tween->GoTo(std::min(position - item.at, item.tween->fullDuration()));
    } else if (!item.fired) {
      item.fired = true;
      RunCallback(item.callback, "sequence callback");
    }
    if (finished()) return;  // a callback killed or completed the sequence
  }
}

}  // namespace plat::detail
