#pragma once
// Handles to tweens and sequences. A handle is cheap to copy and safe to keep after the tween
// ended: it then reads as not active and every call on it does nothing. Settings are chained
// right after creation, before the tween's first frame:
//
//   Tweens::To(get, set, 1.0f, 0.34f).SetEase(Ease::Linear).SetTarget(label).OnComplete(done);
//
// Timing. A tween created during a frame first moves on the next frame (its first step is
// that frame's deltaTime); one created between frames moves on the coming frame. It advances
// by scaled deltaTime (unscaled with SetUnscaledTime), so under the virtual clock a 1 s tween
// is half-way after exactly 30 frames. The start value is read when the delay is over.
//
// Sequences lay tweens and callbacks on one timeline: Append puts an item at the end, Join
// starts it with the item placed last, Insert at a given time, AppendInterval leaves a gap.
// A tween in a sequence is run by it (its delay counts, its own time settings do not); killing
// the sequence kills it. Items are added before the sequence's first frame.
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/handle.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_node.h"

namespace plat {

class Tween;
class Sequence;

namespace detail {

// What tweens and sequences share; Self is the handle type, so chained calls keep it.
template <class Self>
class TweenControls {
 public:
  bool valid() const { return node_ != nullptr; }
  // Not yet complete and not killed.
  bool active() const { return node_ && !node_->finished(); }
  bool completed() const { return node_ && node_->completed(); }
  // Seconds since it began, its delay included.
  float elapsed() const { return node_ ? static_cast<float>(node_->elapsed) : 0; }
  // Seconds of one cycle.
  float duration() const { return node_ ? node_->duration : 0; }
  const void* target() const { return node_ ? node_->target : nullptr; }

  Self& SetDelay(float seconds);
  // loops: number of cycles, -1 to repeat until killed.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time, so it goes on while the time scale is 0 (top-level tweens only).
  Self& SetUnscaledTime(bool on = true);
  // The key Tweens::Kill(target) stops it by.
  Self& SetTarget(const void* target);
  // Called before every step; false means the animated thing is gone and the tween dies
  // without writing or calling anything more.
  Self& SetAliveCheck(std::function<bool()> alive);
  // Dies with the object or component the handle refers to (from the moment its Destroy is
  // asked, for objects and components).
  template <class T>
  Self& SetLink(Handle<T> handle) {
    return SetAliveCheck([h = std::move(handle)] {
      T* t = h.get();
      if constexpr (requires { t->alive(); }) return t && t->alive();
      else return t != nullptr;
    });
  }
  Self& OnUpdate(std::function<void()> fn);
  // After every cycle (every loop), the last one included, before OnComplete.
  Self& OnStepComplete(std::function<void()> fn);
  Self& OnComplete(std::function<void()> fn);

  // Stops it; with complete the end values are written and OnComplete runs first (for a
  // sequence: every callback and tween still to come, in order).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // The node behind the handle (for the kit and typed helpers).
  const std::shared_ptr<TweenNode>& node() const { return node_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}
  // The setting may still change: the node exists and has not begun to run.
  bool Settable(const char* what) const;
  Self& self() { return static_cast<Self&>(*this); }

  std::shared_ptr<TweenNode> node_;
};

}  // namespace detail

class Tween : public detail::TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}

  // The curve of a value tween (the default is Tweens::DefaultEase() at creation).
  Tween& SetEase(Ease ease);
  Ease ease() const { return node_ ? node_->ease : Ease::Linear; }
};

class Sequence : public detail::TweenControls<Sequence> {
 public:
  Sequence() = default;  // an empty handle; Tweens::NewSequence() makes a sequence
  explicit Sequence(std::shared_ptr<detail::SequenceNode> node);

  // A sequence nests in another as one of its items.
  operator Tween() const { return Tween(node_); }  // NOLINT: a sequence is a tween

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  detail::SequenceNode* sequence() const { return static_cast<detail::SequenceNode*>(node_.get()); }
  bool Adopt(const Tween& tween, const char* what);
  void Place(double at, const Tween& tween);
};

}  // namespace plat
