#pragma once
// The timing core of the tween kit, shared by single tweens and sequences. Game code uses the
// Tween and Sequence handles (tween.h) and the Tweens module (tweens.h); this header is for
// the kit itself and for typed helpers that bind a value to an engine object.
//
// A node is positioned in time: GoTo(t) puts it t seconds after it began (its delay counted),
// takes the start value when the delay is over, writes the value for that moment, and fires
// its update and completion callbacks. A node never moves backwards except when a sequence
// restarts a loop (Rewind).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace plat {

enum class LoopType {
  Restart,  // every cycle runs from the start value to the end value
  Yoyo,     // odd cycles run back from the end value to the start value
};

namespace detail {

// Times closer than this count as equal, so that 30 frames of 1/60 s in float reach 0.5 s.
inline constexpr double kTimeSlack = 1e-6;

// Runs a user callback; an exception it throws is logged and goes no further.
void RunCallback(const std::function<void()>& fn, const char* what);

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // ---- settings (fixed before the node starts) ----
  float delay = 0;      // seconds before the first cycle
  float duration = 0;   // seconds of one cycle
  int loops = 1;        // cycles; -1 repeats until killed
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  Ease ease = Ease::Linear;             // value tweens only: a sequence's timeline is linear
  const void* target = nullptr;         // key for Tweens::Kill(target)
  std::function<bool()> aliveCheck;     // false: the target is gone, the node dies quietly
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;  // at the end of every cycle, the last one included
  std::function<void()> onComplete;

  // ---- state ----
  double elapsed = 0;       // seconds since the node began, its delay included
  int firstFrame = 0;       // the kit advances it from this frame on
  TweenNode* parent = nullptr;  // the sequence that runs it, if any

  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool killed() const { return killed_; }
  bool finished() const { return completed_ || killed_; }
  // Delay plus every cycle; infinite for endless loops.
  double fullDuration() const;

  void GoTo(double t);
  // Jumps to the end: end values written, callbacks of the rest fired, OnComplete called.
  void Complete();
  // Stops without writing anything more or calling OnComplete (children too).
  virtual void Kill();
  // Drops the callbacks so that handles captured in them cannot keep nodes alive in a cycle.
  virtual void ReleaseCallbacks();
  // Calls fn on this node and every node it runs.
  virtual void ForEach(const std::function<void(TweenNode&)>& fn) { fn(*this); }
  virtual bool runsOthers() const { return false; }

  // Used by sequences between loops: back to the start values, ready to run again.
  virtual void Rewind();

 protected:
  bool TargetAlive() const { return BoundAlive() && (!aliveCheck || aliveCheck()); }
  virtual bool BoundAlive() const { return true; }  // typed helpers watch their object here
  virtual void OnStartup() {}                       // the delay is over: take start values
  // Writes the state `inCycle` seconds into cycle number `cycle`.
  virtual void Render(int cycle, double inCycle) = 0;

  bool started_ = false;

 private:
  void GoToNow(double t);

  int cyclesEnded_ = 0;           // cycles whose OnStepComplete has run
  bool completed_ = false;
  bool killed_ = false;
  bool busy_ = false;             // inside GoTo: a callback asked for Complete
  bool completeAsked_ = false;
};

// A tween between a start value (read when the delay ends) and an end value.
template <class T>
class ValueTween : public TweenNode {
 public:
  T from{};
  T to{};

 protected:
  virtual T Read() = 0;
  virtual void Write(const T& value) = 0;

  void OnStartup() override { from = Read(); }
  void Render(int cycle, double inCycle) override {
    float p = duration > 0 ? static_cast<float>(inCycle / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) p = 1 - p;
    Write(Mix(from, to, Evaluate(ease, p)));
  }
  void Rewind() override {
    if (started_ && !killed() && TargetAlive()) Write(from);
    TweenNode::Rewind();
  }

 private:
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  static Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
  static Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
  static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
};

// A value reached through a getter and a setter (any renderer, any UI element).
template <class T>
class FunctionTween final : public ValueTween<T> {
 public:
  std::function<T()> get;
  std::function<void(const T&)> set;

  void ReleaseCallbacks() override {
    TweenNode::ReleaseCallbacks();
    get = nullptr;
    set = nullptr;
  }

 protected:
  T Read() override { return get(); }
  void Write(const T& v) override { set(v); }
};

// A value of an engine object held by a handle; the node dies when the object does. Get and
// Set are small function objects taking the object.
template <class T, class Object, class Get, class Set>
class BoundTween final : public ValueTween<T> {
 public:
  BoundTween(Handle<Object> object, Get get, Set set) : object_(std::move(object)), get_(get), set_(set) {}

 protected:
  // Stops as soon as Destroy is asked, not only once the object is gone at the frame's end.
  bool BoundAlive() const override {
    Object* o = object_.get();
    return o && o->alive();
  }
  T Read() override { return get_(*object_.get()); }
  void Write(const T& v) override { set_(*object_.get(), v); }

 private:
  Handle<Object> object_;
  Get get_;
  Set set_;
};

// A tween that changes nothing: the engine's one timer. A delayed call is one cycle of it with
// OnComplete; a repeating timer (the UI kit's) is several cycles, or endless ones, with
// OnStepComplete.
class EmptyTween final : public TweenNode {
 protected:
  void Render(int, double) override {}
};

// Tweens and callbacks laid out on one timeline.
class SequenceNode final : public TweenNode {
 public:
  struct Item {
    double at = 0;                       // seconds from the sequence's start (after its delay)
    std::shared_ptr<TweenNode> tween;    // or
    std::function<void()> callback;
    bool fired = false;
  };

  // Places an item at `at`, after every item placed at the same moment before it.
  void Place(Item item);
  double end = 0;            // where Append puts the next item
  double lastPlacedAt = 0;   // where Join puts the next item
  const std::vector<Item>& items() const { return items_; }

  void Kill() override;
  void ReleaseCallbacks() override;
  void ForEach(const std::function<void(TweenNode&)>& fn) override;
  bool runsOthers() const override { return true; }
  void Rewind() override;

 protected:
  void Render(int cycle, double inCycle) override;

 private:
  void RunTo(double position);
  void RewindItems();

  std::vector<Item> items_;  // ordered by `at`
  int cycle_ = 0;
};

}  // namespace detail
}  // namespace plat
