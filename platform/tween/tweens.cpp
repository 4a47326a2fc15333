#include "platform/tween/tweens.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace plat {
namespace {


// Every tween that is running, nested ones included, for which pick(node) holds.
template <class Pick>
std::vector<detail::TweenNode*> Running(const std::vector<std::shared_ptr<detail::TweenNode>>& nodes, Pick pick) {
  std::vector<detail::TweenNode*> out;
  for (const auto& n : nodes) {
    if (n->parent || n->finished()) continue;
    if (!n->runsOthers()) {  // the common case, without a call through std::function
      if (pick(*n)) out.push_back(n.get());
      continue;
    }
    n->ForEach([&](detail::TweenNode& x) {
      if (!x.finished() && pick(x)) out.push_back(&x);
    });
  }
  return out;
}

int Stop(const std::vector<detail::TweenNode*>& hits, bool complete) {
  int stopped = 0;
  for (detail::TweenNode* n : hits) {
    if (n->finished()) continue;  // went with a sequence stopped before it
    if (complete) n->Complete();
    else n->Kill();
    ++stopped;
  }
  return stopped;
}

}  // namespace

Tweens::~Tweens() {
  // Handles captured in callbacks could otherwise keep nodes alive in a cycle.
  for (auto& n : nodes_) n->ReleaseCallbacks();
}

Tweens* Tweens::Find() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  return &engine->module<Tweens>();
}

void Tweens::SetDefaultEase(Ease ease) {
  if (Tweens* kit = Find()) kit->defaultEase_ = ease;
}
Ease Tweens::DefaultEase() {
  Tweens* kit = Find();
  return kit ? kit->defaultEase_ : Ease::OutQuad;
}

Tween Tweens::Add(std::shared_ptr<detail::TweenNode> node) {
  node->ease = DefaultEase();
  node->duration = std::max(0.0f, node->duration);
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("Tweens: no engine is running; the tween will not play");
    return Tween(std::move(node));
  }
  // Made during a frame, it moves from the next one: its first step is then a whole frame.
  node->firstFrame = engine->time().frameCount + (engine->inFrame() ? 1 : 0);
  Find()->nodes_.push_back(node);
  return Tween(std::move(node));
}

Sequence Tweens::NewSequence() {
  auto node = std::make_shared<detail::SequenceNode>();
  Add(node);
  return Sequence(std::move(node));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
  auto node = std::make_shared<detail::EmptyTween>();
  node->duration = seconds;
  node->onComplete = std::move(fn);
  return Add(std::move(node));
}

Tween Tweens::RepeatCall(float interval, int times, std::function<void()> fn) {
  auto node = std::make_shared<detail::EmptyTween>();
  node->duration = interval;
  node->loops = times < 0 ? -1 : std::max(times, 1);
  node->onStepComplete = std::move(fn);
  return Add(std::move(node));
}

void Tweens::AfterUpdate() {
  const int frame = Time::frameCount();
  const float dt = Time::deltaTime();
  const float unscaledDt = Time::unscaledDeltaTime();
  // Tweens made by callbacks during this pass land beyond n and wait for the next frame.
  const std::size_t n = nodes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenNode* node = nodes_[i].get();
    if (node->finished() || node->parent || node->firstFrame > frame) continue;
    node->GoTo(node->elapsed + (node->unscaledTime ? unscaledDt : dt));
  }
  // Ended nodes leave the list; so do nodes a sequence adopted (it runs them now).
  std::vector<std::shared_ptr<detail::TweenNode>> ended;
  std::erase_if(nodes_, [&](const std::shared_ptr<detail::TweenNode>& node) {
    if (node->parent) return true;
    if (!node->finished()) return false;
    ended.push_back(node);
    return true;
  });
  // Released after the list is settled: what the callbacks captured may make tweens as it goes.
  for (auto& node : ended) node->ReleaseCallbacks();
}

int Tweens::Kill(const void* target, bool complete) {
  Tweens* kit = Find();
  if (!kit || !target) return 0;
  return Stop(Running(kit->nodes_, [&](const detail::TweenNode& x) { return x.target == target; }), complete);
}

int Tweens::KillAll(bool complete) {
  Tweens* kit = Find();
  if (!kit) return 0;
  std::vector<detail::TweenNode*> top;
  for (auto& node : kit->nodes_)
    if (!node->parent && !node->finished()) top.push_back(node.get());
  return Stop(top, complete);
}

bool Tweens::IsTweening(const void* target) {
  Tweens* kit = Find();
  return kit && target && !Running(kit->nodes_, [&](const detail::TweenNode& x) { return x.target == target; }).empty();
}

int Tweens::ActiveCount() {
  Tweens* kit = Find();
  return kit ? kit->Count() : 0;
}

int Tweens::Count() const {
  return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](auto& n) { return !n->parent && !n->finished(); }));
}

}  // namespace plat
