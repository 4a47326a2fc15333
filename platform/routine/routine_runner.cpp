#include "platform/routine/routine_runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace plat {

namespace detail {

struct RoutineEntry {
  Routine::Frame frame;
  Handle<Component> owner;
  const Component* ownerKey = nullptr;  // identity for lookups, never dereferenced
  std::shared_ptr<void> keep;           // what the frame refers to (a lambda), freed after it
  RoutineRunner* runner = nullptr;
  bool running = false;  // inside its step: destruction waits until the step returns
  bool stopped = false;

  void DestroyFrame() {
    if (Routine::Frame f = std::exchange(frame, {})) f.destroy();
    keep.reset();
  }
};

int RoutineFrameIndex() {
  Engine* engine = Engine::Current();
  if (!engine) return 0;
  const int count = engine->time().frameCount;
  return engine->inFrame() ? count : count - 1;
}

}  // namespace detail

namespace {

bool OwnerLive(const detail::RoutineEntry& e) {
  Component* c = e.owner.get();
  return c && c->alive() && c->gameObject().activeInHierarchy();
}

Routine::Frame Leaf(Routine::Frame f) {
  while (f.promise().child) f = f.promise().child;
  return f;
}

std::string OwnerName(const Component& c) { return "\"" + c.gameObject().name() + "\""; }

}  // namespace

bool RoutineHandle::running() const {
  auto e = entry_.lock();
  return e && !e->stopped;
}

void RoutineHandle::Stop() {
  if (auto e = entry_.lock(); e && !e->stopped) e->runner->Stop(*e);
}

RoutineRunner::RoutineRunner() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  // The scene outlives every module (the engine takes it down first), and taking it down
  // removes every component: so no routine is left when the runner goes.
  engine->scene().componentRemoved.Add([this](Component& c) { StopAll(c); }, this);
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) {
    e->stopped = true;
    if (!e->running) e->DestroyFrame();
  }
}

RoutineRunner* RoutineRunner::Find() {
  Engine* engine = Engine::Current();
  return engine ? &engine->module<RoutineRunner>() : nullptr;
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, std::shared_ptr<void> keep) {
  auto refuse = [&](const std::string& why) {
    Log::Error("StartRoutine: " + why);
    routine = Routine{};  // the frame goes before what it refers to
    return RoutineHandle{};
  };
  if (!routine.valid()) return refuse("the routine is empty (already started or moved from)");
  if (!owner.alive()) return refuse("the component on " + OwnerName(owner) + " is being destroyed");
  if (!owner.gameObject().activeInHierarchy())
    return refuse("a routine cannot start on " + OwnerName(owner) + " because the object is inactive");

  auto entry = std::make_shared<detail::RoutineEntry>();
  entry->frame = routine.Release();
  entry->owner = owner.handle();
  entry->ownerKey = &owner;
  entry->keep = std::move(keep);
  entry->runner = this;
  entries_.push_back(entry);
  Step(*entry);  // the first step runs now
  return RoutineHandle(entry);
}

void RoutineRunner::Step(detail::RoutineEntry& e) {
  if (e.stopped || !e.frame) return;
  e.running = true;
  Leaf(e.frame).resume();
  e.running = false;
  if (e.stopped || e.frame.done()) Finish(e);
}

void RoutineRunner::Finish(detail::RoutineEntry& e) {
  e.stopped = true;
  if (!e.running) e.DestroyFrame();
}

void RoutineRunner::Stop(detail::RoutineEntry& e) { Finish(e); }

int RoutineRunner::StopAll(const Component& owner) {
  int n = 0;
  // By index: destroying a frame runs its locals' destructors, which may start routines.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto e = entries_[i];
    if (e->stopped || e->ownerKey != &owner) continue;
    Finish(*e);
    ++n;
  }
  return n;
}

int RoutineRunner::RunningCount(const Component* owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
    return !e->stopped && (!owner || e->ownerKey == owner);
  }));
}

void RoutineRunner::AfterUpdate() {
  const int frame = detail::RoutineFrameIndex();
  const float dt = Time::deltaTime();
  // Routines started during this pass ran their first step already; they wait for the next.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::RoutineEntry> e = entries_[i];
    if (e->stopped) continue;
    if (!OwnerLive(*e)) {
      Finish(*e);
      continue;
    }
    bool ready = false;
    try {
      ready = Leaf(e->frame).promise().Ready(frame, dt);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("Routine: stopped by an exception in its WaitUntil condition: ") + ex.what());
      Finish(*e);
      continue;
    } catch (...) {
      Log::Exception("Routine: stopped by an unknown exception in its WaitUntil condition");
      Finish(*e);
      continue;
    }
    if (ready) Step(*e);
  }
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  RoutineRunner* runner = RoutineRunner::Find();
  if (!runner) {
    Log::Error("StartRoutine: no engine is running");
    return {};
  }
  return runner->Start(owner, std::move(routine));
}

int StopRoutines(const Component& owner) {
  RoutineRunner* runner = RoutineRunner::Find();
  return runner ? runner->StopAll(owner) : 0;
}

}  // namespace plat
