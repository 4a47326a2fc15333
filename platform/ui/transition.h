#pragma once
// A transition: a named, keyframed animation of a component's children (alpha, scale,
// position, visibility), each change with its start time, duration and ease. Play runs it
// forwards, PlayReverse backwards from its end; the completion callback runs once the last
// change is done (and may start it again, which makes a loop). A transition marked autoPlay
// (entry animations) plays each time its component is added to the stage and stops when the
// component leaves it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/ui/ticker.h"

namespace plat::ui {

class GComponent;
class GObject;

enum class TransitionProperty { Alpha, Scale, XY, Visible };

struct TransitionItem {
  float time = 0;        // seconds from the start
  float duration = 0;    // 0: set at `time`
  std::string target;    // child name; empty: the component itself
  TransitionProperty property = TransitionProperty::Alpha;
  Vec2 from, to;         // alpha and visibility use x (visibility: x > 0.5)
  bool hasFrom = true;   // a set without a start value leaves the property alone before it
  Ease ease = Ease::OutQuad;
};

class Transition : public Tickable {
 public:
  Transition(std::string name, GComponent& owner);
  ~Transition() override;
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  std::string name;
  std::vector<TransitionItem> items;  // sorted by time when played
  bool autoPlay = false;
  int autoPlayTimes = 1;       // -1: endlessly
  float autoPlayDelay = 0;     // seconds after the component is added
  float totalDuration() const;

  // `times` repeats (-1: endlessly); `delay` seconds before it moves, showing its start.
  void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  void PlayReverse(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  // Stops; setToComplete puts every property at its final value (the start, when reversed);
  // processCallback runs the completion callback.
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return playing_; }
  bool reversed() const { return reversed_; }
  float position() const { return time_; }  // seconds into the transition

  // Shows the state at a time without playing (tools, tests).
  void SetTime(float seconds) { Apply(seconds); }
  // Advances a playing transition (the root's ticker calls it every frame).
  void Tick(float dt) override;

 private:
  void Start(std::function<void()> onComplete, int times, float delay, bool reversed);
  void Apply(float t);
  GObject* Target(const std::string& name) const;

  GComponent& owner_;
  bool playing_ = false, reversed_ = false;
  float time_ = 0, delay_ = 0;
  int timesLeft_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace plat::ui
