/*
 * Implements the settings and the timeline building behind tween and sequence handles, and leaves
 * the running to the nodes. Setters change the shared node, so copies of a handle see the change
 * too. Delay and loops can be set only before the node begins and before a sequence takes it.
 * Adding a tween goes through Adopt, then moves `end`, then Place; the sequence measures the
 * tween's length at that moment.
 */
#include "platform/tween/tween.h"

#include <string>

#include "platform/core/log.h"

namespace plat {
namespace detail {

// An empty handle fails silently; the other refusals log a warning that names the call.
template <class Self>
bool TweenControls<Self>::Settable(const char* what) const {
  if (!node_) return false;
  // elapsed is tested too, because started() stays false while the delay is running.
  if (node_->finished() || node_->started() || node_->elapsed > 0) {
    Log::Warning(std::string("Tweens: ") + what + " has no effect on a tween that has begun or ended");
    return false;
  }
  // The sequence has already counted this node's full length into its own timeline, so a later
  // change would leave those times stale.
  if (node_->parent) {
    Log::Warning(std::string("Tweens: ") + what + " has no effect on a tween already placed in a sequence");
    return false;
  }
  return true;
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  if (Settable("SetDelay")) node_->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (Settable("SetLoops")) {
    // Any negative count becomes -1 and 0 becomes 1, so a tween runs at least one cycle.
    node_->loops = loops < 0 ? -1 : std::max(loops, 1);
    node_->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaledTime(bool on) {
  if (node_) node_->unscaledTime = on;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const void* target) {
  if (node_) node_->target = target;
  return self();
}

// Holds a single check: a later call, including one made through SetLink, replaces the earlier
// one.
template <class Self>
Self& TweenControls<Self>::SetAliveCheck(std::function<bool()> alive) {
  if (node_) node_->aliveCheck = std::move(alive);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
  if (node_) node_->onUpdate = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> fn) {
  if (node_) node_->onStepComplete = std::move(fn);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
  if (node_) node_->onComplete = std::move(fn);
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  // A node that has ended is left alone, so a late Complete cannot run OnComplete a second time.
  if (!node_ || node_->finished()) return;
  // Asked from the tween's own callback, completion happens once that callback returns.
  if (complete) node_->Complete();
  else node_->Kill();
}

// The member bodies are visible only here, so both handle types are instantiated for the other
// files to link against.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace detail

// Unlike the delay and loops, the curve can still change while the delay runs, since it is first
// used after startup.
Tween& Tween::SetEase(Ease ease) {
  if (node_ && !node_->started() && !node_->finished()) node_->ease = ease;
  return *this;
}

// ---- sequences ----

Sequence::Sequence(std::shared_ptr<detail::SequenceNode> node) : TweenControls(std::move(node)) {}

// Runs every check before it changes anything, so a refused tween and the sequence both stay as
// they were. On success the child is marked as owned, and the caller must then place it.
bool Sequence::Adopt(const Tween& tween, const char* what) {
  auto warn = [&](const char* why) {
    Log::Warning(std::string("Tweens: Sequence::") + what + " ignored: " + why);
    return false;
  };
  if (!node_) return warn("the sequence is empty (make one with Tweens::NewSequence)");
  if (node_->finished() || node_->started() || node_->elapsed > 0) return warn("the sequence has begun or ended");
  if (node_->parent) return warn("the sequence is already placed in another sequence");
  detail::TweenNode* child = tween.node().get();
  if (!child) return warn("the tween is empty");
  if (child->finished()) return warn("the tween has ended");
  if (child->started() || child->elapsed > 0) return warn("the tween is already running");
  if (child->parent) return warn("the tween is already in a sequence");
  // A longer ring would need this sequence to have a parent already, which was refused above.
  for (detail::TweenNode* n = node_.get(); n; n = n->parent)
    if (n == child) return warn("a sequence cannot contain itself");
  // Must come before the caller measures the child: an endless tween's full duration is infinite
  // and would push `end` to infinity.
  if (child->loops < 0) {
    Log::Warning(std::string("Tweens: Sequence::") + what + ": an endless tween runs once inside a sequence");
    child->loops = 1;
  }
  child->parent = node_.get();
  return true;
}

// Expects a tween that Adopt accepted. The length includes delay and loops: a delay of 0.5 s and
// two cycles of 1 s take 2.5 s.
void Sequence::Place(double at, const Tween& tween) {
  detail::SequenceNode* s = sequence();
  s->lastPlacedAt = at;
  s->duration = static_cast<float>(std::max<double>(s->duration, at + tween.node()->fullDuration()));
  s->Place({at, tween.node(), nullptr, false});
}

Sequence& Sequence::Append(const Tween& tween) {
  if (!Adopt(tween, "Append")) return *this;
  detail::SequenceNode* s = sequence();
  // Appending 1 s and then 2 s places them at 0 and 1 and leaves `end` at 3.
  double at = s->end;
  s->end = at + tween.node()->fullDuration();
  Place(at, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (!Adopt(tween, "Join")) return *this;
  detail::SequenceNode* s = sequence();
  // After those two, a joined 0.5 s tween starts at 1 and `end` stays 3. Several joins in a row
  // share one start, and a join with no tween before it starts at 0.
  double at = s->lastPlacedAt;
  s->end = std::max(s->end, at + tween.node()->fullDuration());
  Place(at, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (!Adopt(tween, "Insert")) return *this;
  detail::SequenceNode* s = sequence();
  // Negative times are moved to 0. Place also records this time, so a following Join starts here.
  double at = std::max(0.0f, atSeconds);
  s->end = std::max(s->end, at + tween.node()->fullDuration());
  Place(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!Settable("AppendInterval")) return *this;
  detail::SequenceNode* s = sequence();
  s->end += std::max(0.0f, seconds);
  // Extends the duration as well, so a gap at the very end still delays OnComplete.
  s->duration = static_cast<float>(std::max<double>(s->duration, s->end));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!Settable("AppendCallback")) return *this;
  return InsertCallback(static_cast<float>(sequence()->end), std::move(fn));
}

// A callback takes no time: it can lengthen the duration, but `end` and lastPlacedAt keep their
// values.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (!Settable("InsertCallback")) return *this;
  detail::SequenceNode* s = sequence();
  double at = std::max(0.0f, atSeconds);
  s->duration = static_cast<float>(std::max<double>(s->duration, at));
  s->Place({at, nullptr, std::move(fn), false});
  return *this;
}

}  // namespace plat
