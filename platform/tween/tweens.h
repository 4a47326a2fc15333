#pragma once
// The tween kit: the engine module that runs every tween and sequence once per frame, after
// the routines (AfterUpdate), and the functions that make them.
//
// Every tween has an optional target key (any pointer: a transform, a renderer, a UI element)
// so that Tweens::Kill(target) stops all tweens of that target at once, nested ones included
// (a sequence goes on without a killed item). A tween whose object was destroyed stops
// quietly: the typed helpers (object_tweens.h) watch their object's handle, and a generic tween
// takes SetLink(handle) or SetAliveCheck(fn). Callbacks may start and kill tweens freely.
//
//   Tweens::SetDefaultEase(Ease::OutQuad);
//   Sequence s = Tweens::NewSequence();
//   s.AppendInterval(0.5f).AppendCallback(ready).Append(LocalMoveTo(root, {0, 0, 0}, 1.5f));
//   Tweens::Kill(&camera.transform());   // every glide of the camera, wherever it runs
//
// Something that is not a component (a UI element) gives its own key and life:
//   Tweens::To<float>([e] { return e->alpha(); }, [e](const float& a) { e->SetAlpha(a); }, 0, 0.3f)
//       .SetTarget(e).SetAliveCheck([w = e->weak()] { return !w.expired(); });
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/module.h"
#include "platform/tween/tween.h"

namespace plat {

class Tweens : public Module {
 public:
  Tweens() = default;
  ~Tweens() override;
  int order() const override { return 110; }  // after the routine runner (100)
  void AfterUpdate() override;

  // The kit of the running engine (created on first use); null without an engine.
  static Tweens* Find();

  // The ease a new tween gets; each run's kit starts with OutQuad.
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // A tween of any float, Vec2, Vec3 or Color reached through a getter and a setter, from
  // the value the getter reads when the delay ends to `end`, over `seconds`.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set, T end, float seconds) {
    auto node = std::make_shared<detail::FunctionTween<T>>();
    node->get = std::move(get);
    node->set = std::move(set);
    node->to = end;
    node->duration = seconds;
    return Add(std::move(node));
  }

  static Sequence NewSequence();
  // Calls fn after `seconds` of scaled time.
  static Tween DelayedCall(float seconds, std::function<void()> fn);
  // Calls fn every `interval` seconds, `times` times (-1: until killed). It runs on the same
  // timer as DelayedCall (one delayed call is one repeat); the UI kit's timers are these.
  static Tween RepeatCall(float interval, int times, std::function<void()> fn);

  // Stops every tween of the target; with complete they jump to their end first. Returns how
  // many were stopped.
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  // Tweens and sequences running at top level.
  static int ActiveCount();

  // Registers a node made by a helper, with the default ease, timed from the next frame.
  static Tween Add(std::shared_ptr<detail::TweenNode> node);

 private:
  int Count() const;
  std::vector<std::shared_ptr<detail::TweenNode>> nodes_;  // top-level, in creation order
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace plat
