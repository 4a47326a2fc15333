#pragma once
// The engine: owns the window, the scene, time, input, the run's probes and the modules, and
// runs the frame. Its core knows no module: the application adds preferences, HTTP, automation
// and the screen layer (platform/setup), the rest join on first use.
//
// One frame, in order:
//   events (pointer, keys, focus -> OnApplicationPause), time, modules' BeginFrame (HTTP
//   completions, automation input), fixed steps of 0.02 s (FixedUpdate, then modules'
//   FixedStep: physics and its contacts), pointer dispatch (modules from the top: UI kit, then
//   the scene's screen layer), Update (Start first for new components), modules' AfterUpdate
//   (routines, tweens), LateUpdate, render (modules' world passes, the world's renderers first,
//   then overlay passes; FramePresented), deferred destruction, a requested scene load,
//   frameEnded (automation dumps), frame limiting by sleeping.
// Run builds the first scene inside the first frame (inFrame() is true meanwhile, and its work
// counts in that frame's frameWorkSeconds); the second frame follows the first without the
// sleep, so what the first scene defers to the next frame is not held back by a period.
//
// Only one engine runs at a time; Engine::Current() is it. Game code reaches time, input and
// the scene through the small facades (Time, Input, Application) that read the current engine.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/app/engine_config.h"
#include "platform/app/graphics.h"
#include "platform/app/time.h"
#include "platform/core/delegate.h"
#include "platform/core/module.h"
#include "platform/core/probes.h"
#include "platform/core/run_instance.h"
#include "platform/core/worker_pool.h"
#include "platform/device/quality_settings.h"
#include "platform/input/gamepads.h"
#include "platform/input/input.h"

union SDL_Event;

namespace plat {

class Scene;
class Component;
class TerminationGuard;

class Engine {
 public:
  // `pool` is the run's worker pool when the application made it early (to start work that
  // overlaps the engine's start); the engine makes one otherwise. Either way the engine owns it.
  explicit Engine(EngineConfig config, std::unique_ptr<WorkerPool> pool = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  // The running engine's module M, made on first use: the Get() of every module. Without a
  // running engine it stops with M::kMissingMessage, a sentence naming what is missing.
  template <class M>
  static M& CurrentModule() {
    Engine* engine = Current();
    if (!engine) StopMissing(M::kMissingMessage);
    return engine->module<M>();
  }

  // Single instances that outlive a scene (the game's managers, made on first use) hand the
  // running engine a reset; the engine runs them, newest first, when it shuts down, so the
  // next engine in the same process (tests, tools, the level checker) starts clean. Without a
  // running engine the reset is dropped: there is no run to end.
  static void AtShutdown(std::function<void()> reset);

  // False when start-up failed; error() says why in one line.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const EngineConfig& config() const { return config_; }

  // Runs frames until Quit or --max-frames; returns the exit code. RunMainLoop
  // (platform/app/main_loop.h) is the application's way in, on every platform.
  int Run();
  // Builds the first scene inside the first frame; false, with the exit code, when the run cannot
  // start. A loop that is not Run's then calls Step() once per frame.
  bool BeginRun(int& exitCode);
  // Runs exactly one frame (tests drive the engine with it).
  void Step();
  void Quit(int exitCode = 0);
  bool quitting() const { return quit_; }
  // True while Step() runs a frame (false between frames).
  bool inFrame() const { return inFrame_; }
  int exitCode() const { return exitCode_; }
  // The machine's seconds (real ones, also under --fixed-dt) that the last finished frame
  // worked, from its event pump to its end, the sleep for the frame rate left out. Run's first
  // frame counts the building of the first scene too: nothing is on screen until it ends.
  double frameWorkSeconds() const { return frameWorkSeconds_; }
  using WorkClock = std::chrono::steady_clock;
  // The machine's clock when this engine began to start, before SDL and the window.
  WorkClock::time_point startedAt() const { return startedAt_; }

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  // Starts reading game controllers; a headless run has none.
  void UseGamepads();
  Graphics& graphics() { return *graphics_; }
  // The run's worker pool: every background task runs on it; its completions are delivered at
  // the start of every frame. It shuts down (its rule in worker_pool.h) after the modules go.
  WorkerPool& workers() { return *workers_; }

  // The module of this type, created on first use.
  template <class M>
  M& module() {
    if (Module* m = FindModule(typeid(M))) return static_cast<M&>(*m);
    return Add<M>();
  }
  // Adds a module made from these arguments: the application's way to give the engine what its
  // core does not know (preferences, HTTP, automation, the screen layer). Adding a kind twice
  // keeps the first and returns it.
  template <class M, class... Args>
  M& Add(Args&&... args) {
    if (Module* m = FindModule(typeid(M))) return static_cast<M&>(*m);
    auto owned = std::make_unique<M>(std::forward<Args>(args)...);
    M& ref = *owned;
    AdoptModule(typeid(M), std::move(owned), ModuleHooksOf<M>());
    return ref;
  }
  template <class M>
  M* findModule() { return static_cast<M*>(FindModule(typeid(M))); }

  // Shows what stops the run in a message box over its window, for a player who started the game
  // from the menu and sees no terminal. Does nothing without a window (headless, no display):
  // the caller's line on stderr is all there is then. Returns when the player dismisses it.
  void ShowStartFailure(const std::string& message);

  // Loads the scene at the end of this frame (the last request wins).
  void LoadScene(const std::string& name);
  const std::string& pendingScene() const { return pendingScene_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool paused() const { return paused_; }
  // While paused a frame only reads events and draws: no game time passes, no fixed step,
  // Update or tween runs. Focus loss and minimising pause a windowed run (never a headless or
  // scripted one); the pause callbacks go out on every change.
  void SetPaused(bool paused);
  // The screen saver stays off while this is on (default on while the game runs).
  void SetScreenNeverSleeps(bool on);

  // Draws the next frame even when headless (a screenshot needs one).
  void RequestRender() { renderRequested_ = true; }
  void Render();
  // Whether the frame in a window must be drawn: the window asked for it, or a module's drawing
  // changed (Module::NeedsRedraw).
  bool FrameNeedsDrawing();

  // Runs once per frame, last, after destruction and any scene load (automation, diagnostics).
  Delegate<void()> frameEnded;
  // Every SDL event the frame's event pump takes, before the engine reads it (the debug GUI
  // reads keys and text this way).
  Delegate<void(const SDL_Event&)> eventPumped;

 private:
  Module* FindModule(const std::type_info& type) const;
  void AdoptModule(const std::type_info& type, std::unique_ptr<Module> module, ModuleHooks hooks);
  void PumpEvents();
  void PauseFromWindow(bool paused);
  void AdvanceTime();
  void FixedSteps();
  void DispatchPointer();
  void LimitFrameRate();
  void EndFrameWork();

  EngineConfig config_;
  // Made first and gone last, so a signal is handled until the very end of the run.
  std::unique_ptr<TerminationGuard> termination_;
  std::unique_ptr<WorkerPool> workers_;  // before the modules, whose tasks it runs
  bool ok_ = false;
  std::string error_;
  bool quit_ = false;
  int exitCode_ = 0;
  bool sdlStarted_ = false;

  std::unique_ptr<Graphics> graphics_;
  TimeState time_;
  InputState input_;
  Gamepads gamepads_;
  std::unique_ptr<Scene> scene_;
  struct ModuleEntry {
    const std::type_info* type;
    std::unique_ptr<Module> module;
    ModuleHooks hooks;
  };
  std::vector<ModuleEntry> modules_;  // owns them, in creation order
  // The modules sorted by order(): all of them, and for each frame hook those that override it.
  struct ModuleLists {
    std::vector<Module*> all;
    std::vector<Module*> hooked[static_cast<int>(FrameHook::Count)];
  };
  // A module may be created inside another's hook: the loop that is running keeps the lists it
  // started with (they are retired, not freed, until the outermost loop ends), and the new
  // module joins from the next phase.
  std::unique_ptr<const ModuleLists> lists_ = std::make_unique<ModuleLists>();
  std::vector<std::unique_ptr<const ModuleLists>> retiredLists_;
  int moduleWalks_ = 0;
  struct ModuleWalk {
    Engine& engine;
    explicit ModuleWalk(Engine& e) : engine(e) { ++engine.moduleWalks_; }
    ~ModuleWalk() {
      if (--engine.moduleWalks_ == 0) engine.retiredLists_.clear();
    }
    ModuleWalk(const ModuleWalk&) = delete;
    ModuleWalk& operator=(const ModuleWalk&) = delete;
  };
  template <class Fn>
  void EachModule(Fn&& fn) {
    ModuleWalk walk(*this);
    for (Module* m : lists_->all) fn(*m);
  }
  template <class Fn>
  void EachModule(FrameHook hook, Fn&& fn) {
    ModuleWalk walk(*this);
    for (Module* m : lists_->hooked[static_cast<int>(hook)]) fn(*m);
  }

  std::string pendingScene_;
  int targetFrameRate_ = 60;
  bool paused_ = false;
  bool renderRequested_ = false;
  bool windowNeedsRedraw_ = true;
  bool inFrame_ = false;
  double lastFrameReal_ = 0;
  double nextFrameDue_ = 0;
  double fixedAccumulator_ = 0;
  WorkClock::time_point startedAt_ = WorkClock::now();
  WorkClock::time_point frameBegan_{};  // set early by Run for its first scene; else Step sets it
  double frameWorkSeconds_ = 0;
  Engine* previous_ = nullptr;
  std::vector<std::function<void()>> shutdownResets_;
  ProbeTable probes_;  // the run's probes, read by the automation's state dumps
  QualitySettings quality_;  // the run's graphics quality level, from the top each run
};

namespace Application {
int targetFrameRate();
void SetTargetFrameRate(int fps);
bool isPaused();
void Quit(int exitCode = 0);
}  // namespace Application

}  // namespace plat
