#pragma once
// Vertical scrolling of a list: a position (the content's offset at the top of the view),
// dragging with inertia after release, snapping to rows when it comes to rest, animated
// scrolls, and the scroll and scroll-end events. Positions are in the list's coordinates.
#include <functional>

#include "platform/core/delegate.h"
#include "platform/tween/ease.h"
#include "platform/ui/ticker.h"

namespace plat::ui {

class ScrollPane : public Tickable {
 public:
  float posY() const { return pos_; }
  float viewHeight() const { return viewHeight_; }
  float contentHeight() const { return contentHeight_; }
  bool isDragging() const { return dragging_; }
  bool isMoving() const { return dragging_ || ticking(); }

  // Moves at once (or over 0.3 s); an unlooped pane stays within its content.
  void SetPosY(float y, bool animated = false);
  void Stop();

  // Pointer positions in the list's coordinates (only y matters).
  void BeginDrag(float y);
  void DragMove(float y);
  void EndDrag();

  // Set by the list.
  void SetViewHeight(float h) { viewHeight_ = h; }
  void SetContentHeight(float h) { contentHeight_ = h; }
  bool loop = false;
  float snapSize = 0;          // row stride to snap to; 0: no snapping
  float decelerationRate = 4;  // 1/s: how fast the fling slows down
  std::function<void()> changed;  // after every change of position

  Delegate<void()> onScroll, onScrollEnd;

  void Tick(float dt) override;

 private:
  float Clamp(float y) const;
  float SnapTarget(float y) const;
  void Move(float y);
  void AnimateTo(float y, float duration);

  float pos_ = 0, viewHeight_ = 0, contentHeight_ = 0;
  bool dragging_ = false;
  float dragStartPointer_ = 0, dragStartPos_ = 0;
  float velocity_ = 0;         // units per second while flinging
  float lastPointer_ = 0;
  double lastMoveTime_ = 0;
  bool flinging_ = false;
  // animated scroll
  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;
};

}  // namespace plat::ui
