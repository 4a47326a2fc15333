/*
 * Moves a scroll position through three modes: a drag that follows the pointer, a fling that slows
 * down, and a timed animation. EndDrag hands over to the fling, and Tick turns a finished fling
 * into an animation towards the snap target. Position changes go through Move, which notifies the
 * list and then the listeners.
 */
#include "platform/ui/scroll_pane.h"

#include <algorithm>
#include <cmath>

#include "platform/app/time.h"

namespace plat::ui {
namespace {
constexpr float kAnimatedScrollSeconds = 0.3f;
constexpr float kSnapSeconds = 0.25f;
constexpr float kRestSpeed = 40;  // units per second under which a fling ends
}  // namespace

float ScrollPane::Clamp(float y) const {
  if (loop) return y;
  return std::clamp(y, 0.0f, std::max(0.0f, contentHeight_ - viewHeight_));
}

// With rows of 50, 130 rounds to 150; the clamp comes last, so near the end the content's limit
// wins over the row.
float ScrollPane::SnapTarget(float y) const {
  if (snapSize <= 0) return Clamp(y);
  return Clamp(std::round(y / snapSize) * snapSize);
}

void ScrollPane::Move(float y) {
  if (y == pos_) return;
  pos_ = y;
  if (changed) changed();
  onScroll();
}

void ScrollPane::SetPosY(float y, bool animated) {
  Stop();
  y = Clamp(y);
  if (!animated) {
    Move(y);
    return;
  }
  AnimateTo(y, kAnimatedScrollSeconds);
}

void ScrollPane::AnimateTo(float y, float duration) {
  animating_ = true;
  flinging_ = false;
  animFrom_ = pos_;
  animTo_ = y;
  animTime_ = 0;
  animDuration_ = duration;
  StartTicking();
}

void ScrollPane::Stop() {
  animating_ = flinging_ = false;
  StopTicking();
}

void ScrollPane::BeginDrag(float y) {
  Stop();
  dragging_ = true;
  dragStartPointer_ = lastPointer_ = y;
  dragStartPos_ = pos_;
  velocity_ = 0;
  lastMoveTime_ = Time::unscaledTime();
}

void ScrollPane::DragMove(float y) {
  if (!dragging_) return;
  double now = Time::unscaledTime();
  float dt = static_cast<float>(now - lastMoveTime_);
  float step = lastPointer_ - y;  // dragging up moves the content up: the position grows
  // From velocity 100, a step of 10 in 0.02 s gives 30 + 350 = 380.
  if (dt > 0) velocity_ = velocity_ * 0.3f + (step / dt) * 0.7f;  // smoothed over the last moves
  lastPointer_ = y;
  lastMoveTime_ = now;
  // Measured from the drag's start, so the halving below is not applied again on each move.
  float target = dragStartPos_ + (dragStartPointer_ - y);
  if (!loop) {
    // Past the ends the content follows at half the pointer's pace.
    float lo = 0, hi = std::max(0.0f, contentHeight_ - viewHeight_);
    if (target < lo) target = lo + (target - lo) * 0.5f;
    if (target > hi) target = hi + (target - hi) * 0.5f;
  }
  Move(target);
}

void ScrollPane::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (Time::unscaledTime() - lastMoveTime_ > 0.1) velocity_ = 0;  // held still before release
  // Set even at zero velocity, so that the next Tick still snaps or returns from past an end.
  flinging_ = true;
  StartTicking();
}

void ScrollPane::Tick(float dt) {
  if (animating_) {
    animTime_ += dt;
    float k = animDuration_ > 0 ? std::min(animTime_ / animDuration_, 1.0f) : 1.0f;
    Move(animFrom_ + (animTo_ - animFrom_) * Evaluate(Ease::OutCubic, k));
    if (k >= 1) {
      // The state is cleared first, so an onScrollEnd handler can start another scroll.
      animating_ = false;
      StopTicking();
      onScrollEnd();
    }
    return;
  }
  if (!flinging_) {
    StopTicking();
    return;
  }
  bool outside = !loop && Clamp(pos_) != pos_;
  if (!outside && std::fabs(velocity_) > kRestSpeed) {
    Move(pos_ + velocity_ * dt);
    velocity_ *= std::exp(-decelerationRate * dt);
    // Running past an end drops through to settle at once.
    if (loop || Clamp(pos_) == pos_) return;
  }
  flinging_ = false;
  float target = SnapTarget(pos_);
  if (std::fabs(target - pos_) < 0.01f) {
    Move(target);
    StopTicking();
    onScrollEnd();
    return;
  }
  AnimateTo(target, kSnapSeconds);
}

}  // namespace plat::ui
