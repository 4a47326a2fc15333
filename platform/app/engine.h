#pragma once
// The engine: owns the window, the scene, time, input and the modules, and runs the frame.
//
// One frame, in order:
//   events (pointer, keys, focus -> OnApplicationPause), time, automation input,
//   fixed steps of 0.02 s (FixedUpdate, then modules' FixedStep: physics and its contacts),
//   pointer dispatch (modules from the top: UI kit, then the scene's screen layer),
//   Update (Start first for new components), modules' AfterUpdate (routines, tweens),
//   LateUpdate, render (world renderers by sorting order, modules' world and overlay
//   passes), deferred destruction, a requested scene load, frame limiting by sleeping.
//
// Only one engine runs at a time; Engine::Current() is it. Game code reaches time, input and
// the scene through the small facades (Time, Input, Application) that read the current engine.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/app/engine_config.h"
#include "platform/app/module.h"
#include "platform/app/time.h"
#include "platform/core/delegate.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"

union SDL_Event;

namespace plat {

class Scene;
class Component;
class Renderer;
class Automation;

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Single instances that outlive a scene (the game's managers, made on first use) hand the
  // running engine a reset; the engine runs them, newest first, when it shuts down, so the
  // next engine in the same process (tests, tools, the level checker) starts clean. Without a
  // running engine the reset is dropped: there is no run to end.
  static void AtShutdown(std::function<void()> reset);

  // False when start-up failed; error() says why in one line.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const EngineConfig& config() const { return config_; }

  // Runs frames until Quit or --max-frames; returns the exit code.
  int Run();
  // Runs exactly one frame (tests drive the engine with it).
  void Step();
  void Quit(int exitCode = 0);
  bool quitting() const { return quit_; }
  // True while Step() runs a frame (false between frames).
  bool inFrame() const { return inFrame_; }
  int exitCode() const { return exitCode_; }

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  Graphics& graphics() { return *graphics_; }

  // The module of this type, created on first use.
  template <class M>
  M& module() {
    if (Module* m = FindModule(typeid(M))) return static_cast<M&>(*m);
    auto owned = std::make_unique<M>();
    M& ref = *owned;
    AddModule(typeid(M), std::move(owned));
    return ref;
  }
  template <class M>
  M* findModule() { return static_cast<M*>(FindModule(typeid(M))); }

  // Loads the scene at the end of this frame (the last request wins).
  void LoadScene(const std::string& name);
  const std::string& pendingScene() const { return pendingScene_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused);  // as focus loss and regain do
  // The screen saver stays off while this is on (default on while the game runs).
  void SetScreenNeverSleeps(bool on);

  // Draws the next frame even when headless (a screenshot needs one).
  void RequestRender() { renderRequested_ = true; }
  void Render();

  // Runs once per frame after destruction (automation, diagnostics).
  Delegate<void()> frameEnded;
  // Every SDL event the frame's event pump takes, before the engine reads it (the debug GUI
  // reads keys and text this way).
  Delegate<void(const SDL_Event&)> eventPumped;

 private:
  Module* FindModule(std::type_index type) const;
  void AddModule(std::type_index type, std::unique_ptr<Module> module);
  void PumpEvents();
  void AdvanceTime();
  void FixedSteps();
  void DispatchPointer();
  void LimitFrameRate();
  void TrackRenderer(Component& c, bool added);

  EngineConfig config_;
  bool ok_ = false;
  std::string error_;
  bool quit_ = false;
  int exitCode_ = 0;
  bool sdlStarted_ = false;

  std::unique_ptr<Graphics> graphics_;
  TimeState time_;
  InputState input_;
  std::unique_ptr<Scene> scene_;
  struct ModuleEntry {
    std::type_index type;
    std::unique_ptr<Module> module;
  };
  std::vector<ModuleEntry> modules_;  // owns them, in creation order
  // The modules sorted by order(). A module may be created inside another's hook: the loop that
  // is running keeps the list it started with, and the new module joins from the next phase.
  std::shared_ptr<const std::vector<Module*>> ordered_ = std::make_shared<std::vector<Module*>>();
  template <class Fn>
  void EachModule(Fn&& fn) {
    auto list = ordered_;
    for (Module* m : *list) fn(*m);
  }
  std::vector<Renderer*> renderers_;
  std::unique_ptr<Automation> automation_;

  std::string pendingScene_;
  int targetFrameRate_ = 60;
  bool paused_ = false;
  bool renderRequested_ = false;
  bool inFrame_ = false;
  double lastFrameReal_ = 0;
  double nextFrameDue_ = 0;
  double fixedAccumulator_ = 0;
  Engine* previous_ = nullptr;
  std::vector<std::function<void()>> shutdownResets_;
};

namespace Application {
int targetFrameRate();
void SetTargetFrameRate(int fps);
bool isPaused();
void Quit(int exitCode = 0);
}  // namespace Application

}  // namespace plat
