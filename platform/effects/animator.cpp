#include "platform/effects/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace plat {
namespace {

const std::string kNoState;

// Linear between the keys around t; the first and last key hold outside them.
template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Mix mix) {
  // The keys must be non-empty and sorted by time. hi is the first key strictly after t, so where
  // two keys share a time the later one wins at that instant.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (hi == keys.begin()) return keys.front();
  if (hi == keys.end()) return keys.back();
  const Key& a = *(hi - 1);
  const Key& b = *hi;
  float span = b.time - a.time;
  return mix(a, b, span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace

bool Animator::Load(std::string_view resourcePath) {
  auto c = AnimatorController::Load(resourcePath);
  return c && SetController(std::move(c));
}

bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) {
    Log::Error("Animator on \"" + gameObject().name() + "\": no controller given");
    return false;
  }
  if (std::string problem = controller->Validate(); !problem.empty()) {
    Log::Error("Animator on \"" + gameObject().name() + "\": " + problem);
    return false;
  }
  controller_ = std::move(controller);
  Restart();
  return true;
}

void Animator::OnEnable() {
  if (controller_) Restart();
}

void Animator::Restart() {
  values_.clear();
  for (const AnimatorParameter& p : controller_->parameters)
    values_[p.name] = {p.type, p.type == AnimatorParameterType::Bool && p.defaultBool};
  // Transitions resolved once to the states and values they name: stepping then compares
  // pointers, not names, every frame. Those from any state come first, as they are checked first.
  links_.clear();
  for (bool anyState : {true, false})
    for (const AnimatorTransition& t : controller_->transitions) {
      if (t.from.empty() != anyState) continue;
      auto value = [&](const std::string& name) -> Value* {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
      };
      links_.push_back({&t, controller_->FindState(t.from), controller_->FindState(t.to),
                        t.trigger.empty() ? nullptr : value(t.trigger), t.boolParameter.empty() ? nullptr : value(t.boolParameter),
                        !t.trigger.empty(), !t.boolParameter.empty(), t.boolValue, t.exitTime.has_value(), t.exitTime.value_or(0.0f)});
    }
  Enter(*controller_->initialState(), 0);
}

// The type must match as well as the name, so SetBool on a trigger is refused with a warning. verb
// is the caller's name, used only in that message.
Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type, const char* verb) {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.type != type) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": " + verb + " \"" + std::string(name) + "\": no " +
                 (type == AnimatorParameterType::Trigger ? "trigger" : "bool") + " parameter of that name" +
                 (controller_ ? " in " + controller_->source : std::string(" (no controller)")));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) {
    v->value = true;
    mayLeave_ = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
    v->value = false;
    mayLeave_ = true;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) {
    v->value = value;
    mayLeave_ = true;
  }
}

bool Animator::GetBool(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second.type == AnimatorParameterType::Bool && it->second.value;
}

void Animator::Play(std::string_view stateName) {
  const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
  if (!s) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": Play \"" + std::string(stateName) + "\": no such state");
    return;
  }
  Enter(*s, 0);
}

const std::string& Animator::GetCurrentStateName() const { return state_ ? state_->name : kNoState; }

float Animator::normalizedTime() const {
  if (!state_) return 0;
  return stateLength_ > 0 ? stateTime_ / stateLength_ : 1;  // a state with no length is over at once
}

namespace {

// Whether a state shows one pose all along: at most one frame, and keys that all agree.
bool Still(const AnimatorState& s) {
  auto same = [](const auto& keys, auto field) {
    return std::all_of(keys.begin(), keys.end(), [&](const auto& k) { return k.*field == keys.front().*field; });
  };
  return s.frames.size() <= 1 && same(s.scaleKeys, &ScaleKey::scale) && same(s.colorKeys, &ColorKey::color);
}

}  // namespace

void Animator::Enter(const AnimatorState& state, float time) {
  state_ = &state;
  stateTime_ = time;
  stateLength_ = state.Length();
  stateStill_ = Still(state);
  // The transitions that may leave this state, in the order they are checked: from any state
  // (except back into this one without a trigger), then from this one.
  stateLinks_.clear();
  for (const Link& l : links_) {
    const AnimatorTransition& t = *l.transition;
    if (t.from.empty() ? !(l.to == state_ && t.trigger.empty()) : l.from == state_) stateLinks_.push_back(&l);
  }
  stateTimed_ = std::any_of(stateLinks_.begin(), stateLinks_.end(), [](const Link* l) { return l->hasExitTime; });
  mayLeave_ = true;
  ApplyPose();
}

void Animator::LateUpdate() { Step(Time::deltaTime()); }

void Animator::Step(float dt) {
  if (!state_) return;
  stateTime_ += dt * speed;
  if (!TryTransition()) ApplyPose();
}

bool Animator::Holds(const Link& l) const {
  // A parameter the controller names must exist (Validate checks it); a missing one never holds.
  if (l.needsTrigger && !(l.trigger && l.trigger->value)) return false;
  if (l.needsBool && (l.boolParameter && l.boolParameter->value) != l.boolValue) return false;
  if (l.hasExitTime && normalizedTime() < l.exitTime) return false;
  return true;
}

bool Animator::TryTransition() {
  if (!stateTimed_ && !mayLeave_) return false;
  const Link* chosen = nullptr;
  for (const Link* l : stateLinks_)
    if (Holds(*l)) {
      chosen = l;
      break;
    }
  if (!chosen || !chosen->to) {
    mayLeave_ = false;
    return false;
  }
  if (chosen->trigger) chosen->trigger->value = false;
  // Time past an exit point carries into the next state, so chained states keep their pace.
  float carry = 0;
  if (chosen->hasExitTime && !chosen->needsTrigger && !chosen->needsBool)
    carry = std::max(0.0f, stateTime_ - chosen->exitTime * stateLength_);
  Enter(*chosen->to, carry);
  return true;
}

SpriteRenderer* Animator::Renderer() {
  if (SpriteRenderer* r = renderer_.get(); r && r->alive()) return r;
  SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
  renderer_ = r ? r->handle<SpriteRenderer>() : Handle<SpriteRenderer>();
  return r;
}

void Animator::ApplyPose() {
  const AnimatorState& s = *state_;
  // A state that keys nothing (a board at rest) leaves its object alone, at no cost: a level
  // holds dozens of such animators.
  if (s.frames.empty() && s.colorKeys.empty() && s.scaleKeys.empty()) return;
  const float length = stateLength_;
  // Where the key tracks are: looping states wrap, others hold their last pose. A still state
  // shows its first pose whatever the time.
  float t = stateTime_;
  if (stateStill_) t = 0;
  else if (length > 0) t = s.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);

  // Only what differs is written: most frames of most animators hold a pose, and a write marks
  // the renderer or the transform changed (a moved transform is synced to physics).
  SpriteRenderer* renderer = (s.frames.empty() && s.colorKeys.empty()) ? nullptr : Renderer();
  if (renderer && !s.frames.empty()) {
    int index = 0;  // a still state has one frame
    if (!stateStill_) {
      const int count = static_cast<int>(s.frames.size());
      index = static_cast<int>(std::floor(stateTime_ * s.fps + 1e-4f));  // a frame boundary lands on the new frame
      index = s.loop ? index % count : std::min(index, count - 1);
    }
    const auto& frame = s.frames[static_cast<std::size_t>(std::max(index, 0))];
    if (renderer->sprite != frame) renderer->sprite = frame;
  }
  if (renderer && !s.colorKeys.empty()) {
    const Color c = Sample(s.colorKeys, t, [](const ColorKey& a, const ColorKey& b, float f) { return ColorKey{0, Color::Lerp(a.color, b.color, f)}; }).color;
    if (!(renderer->color == c)) renderer->color = c;
  }
  if (!s.scaleKeys.empty()) {
    const Vec3 scale = Sample(s.scaleKeys, t, [](const ScaleKey& a, const ScaleKey& b, float f) { return ScaleKey{0, Vec3::Lerp(a.scale, b.scale, f)}; }).scale;
    if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);
  }
}

}  // namespace plat
