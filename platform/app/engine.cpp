#include "platform/app/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/app/host.h"
#include "platform/app/render_context.h"
#include "platform/app/termination.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace plat {
namespace {

Engine* gCurrent = nullptr;
constexpr double kVirtualFrame = 1.0 / 60.0;  // seconds per frame under --fixed-dt

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::string NoDisplayMessage(const std::string& sdlError) {
  return "no display available (" + sdlError + "); run with --headless to play without a window";
}

}  // namespace

Engine* Engine::Current() { return gCurrent; }

void Engine::AtShutdown(std::function<void()> reset) {
  if (gCurrent && reset) gCurrent->shutdownResets_.push_back(std::move(reset));
}

Engine::Engine(EngineConfig config, std::unique_ptr<WorkerPool> pool)
    : config_(std::move(config)),
      workers_(pool ? std::move(pool) : std::make_unique<WorkerPool>()),
      graphics_(std::make_unique<Graphics>()),
      scene_(std::make_unique<Scene>()) {
  previous_ = gCurrent;
  gCurrent = this;
  // The outermost run owns the signals; SDL's own handlers would only post a quit event that a
  // blocked main thread never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!previous_) termination_ = std::make_unique<TerminationGuard>();
  Log::SetMainThread();
  Clock::UseVirtualRealTime(config_.fixedDt);

  if (config_.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, not as a mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (!config_.headless && UsesDisplayServer() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error_ = NoDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return;
  }
  // No SDL_INIT_TIMER: the engine sets no SDL timer, and that subsystem is a thread of its own
  // (in the browser one of the page's few Web Workers); SDL_GetTicks needs none.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = NoDisplayMessage(SDL_GetError());
    return;
  }
  sdlStarted_ = true;
  if (!config_.headless && !std::getenv("SDL_VIDEODRIVER")) {
    // SDL falls back to its windowless drivers when the display cannot be reached; a player who
    // asked for a window must hear that instead of a game running on with nothing to show.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
      const char* display = std::getenv("DISPLAY");
      error_ = NoDisplayMessage(display ? "the display DISPLAY=" + std::string(display) + " cannot be opened"
                                        : "the Wayland display cannot be opened");
      return;
    }
  }
  if (!graphics_->Open({config_.headless, config_.width, config_.height, config_.title})) {
    error_ = config_.headless ? graphics_->error() : NoDisplayMessage(graphics_->error());
    return;
  }
  SetScreenNeverSleeps(true);

  lastFrameReal_ = Clock::RealSeconds();
  nextFrameDue_ = lastFrameReal_;
  ok_ = true;
}

Engine::~Engine() {
  // Objects go before the modules they may call into on destruction (bodies, sounds).
  scene_.reset();
  // Then the game's managers, while the modules they hold sounds or bodies of still stand.
  // A reset may register further resets (a manager that reaches another as it shuts down).
  while (!shutdownResets_.empty()) {
    auto reset = std::move(shutdownResets_.back());
    shutdownResets_.pop_back();
    reset();
  }
  // Last made, first gone, so a module never outlives one it was built on.
  lists_ = std::make_unique<ModuleLists>();
  retiredLists_.clear();
  while (!modules_.empty()) modules_.pop_back();
  // What the modules left queued (a decode, a lookup) ends before SDL does.
  workers_->Shutdown();
  if (sdlStarted_) {
    SDL_EnableScreenSaver();
  }
  graphics_.reset();  // the window, the renderer and the controllers close before SDL does
  gamepads_.Close();
  if (sdlStarted_) SDL_Quit();
  Clock::UseVirtualRealTime(false);
  gCurrent = previous_;
}

Module* Engine::FindModule(const std::type_info& type) const {
  // Modules are looked up every frame (the UI kit's ticker, the audio of each sound): the same
  // type_info object is found by address at once; comparing names, which equal types from
  // different libraries would need, is left to a miss.
  for (auto& e : modules_)
    if (e.type == &type) return e.module.get();
  for (auto& e : modules_)
    if (*e.type == type) return e.module.get();
  return nullptr;
}

void Engine::AdoptModule(const std::type_info& type, std::unique_ptr<Module> module, ModuleHooks hooks) {
  Module* added = module.get();
  modules_.push_back(ModuleEntry{&type, std::move(module), hooks});
  auto next = std::make_unique<ModuleLists>();
  next->all = lists_->all;
  auto at = std::find_if(next->all.begin(), next->all.end(), [&](Module* m) { return m->order() > added->order(); });
  next->all.insert(at, added);
  for (Module* m : next->all) {
    const ModuleHooks& of = std::find_if(modules_.begin(), modules_.end(), [&](const ModuleEntry& e) { return e.module.get() == m; })->hooks;
    for (int h = 0; h < static_cast<int>(FrameHook::Count); ++h)
      if (of.on[h]) next->hooked[h].push_back(m);
  }
  if (moduleWalks_ > 0) retiredLists_.push_back(std::move(lists_));
  lists_ = std::move(next);
}

void Engine::ShowStartFailure(const std::string& message) {
  if (!ok_ || config_.headless || !graphics_->window()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, config_.title.c_str(), message.c_str(), graphics_->window());
}

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::Quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Game time stands still while paused: the two lines name the same time.
  char when[32];
  std::snprintf(when, sizeof when, "%.3f", time_.timeAsDouble);
  Log::Info(std::string(paused ? "@App paused" : "@App resumed") + " at game time " + when + " s");
  if (paused) input_.ReleaseAll();
  scene_->SendApplicationPause(paused);
  EachModule([&](Module& m) { m.OnApplicationPause(paused); });
}

void Engine::PauseFromWindow(bool paused) {
  // A headless or scripted run has no player to step away: its frames must not depend on
  // which window happens to have the focus.
  if (config_.headless || !config_.scriptPath.empty()) return;
  SetPaused(paused);
}

void Engine::SetScreenNeverSleeps(bool on) {
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void Engine::UseGamepads() {
  if (!config_.headless && sdlStarted_) gamepads_.Open();
}

void Engine::PumpEvents() {
  SDL_Event ev;
  const float sx = graphics_->window() ? [&] {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(graphics_->window(), &ww, &wh);
    return ww > 0 ? static_cast<float>(graphics_->width()) / ww : 1.0f;
  }() : 1.0f;
  if (TerminationGuard::Requested()) Quit(0);
  // Headless, SDL's dummy drivers have nothing to pump: events come only from SDL_PushEvent
  // (tests, tools), already queued. Taking them from the queue alone spares each frame the
  // pump's locks, clock read and sentinel event.
  const bool pump = !config_.headless;
  while (pump ? SDL_PollEvent(&ev) != 0 : SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    eventPumped(ev);
    if (gamepads_.Handle(ev, input_)) continue;
    switch (ev.type) {
      case SDL_QUIT: Quit(0); break;
      case SDL_WINDOWEVENT:
        // Whatever happened to the window, its next frame is drawn whole.
        windowNeedsRedraw_ = true;
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) graphics_->Resize(ev.window.data1, ev.window.data2);
        // A hidden window is the browser's hidden page (another tab, the phone's home screen).
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                 ev.window.event == SDL_WINDOWEVENT_HIDDEN) PauseFromWindow(true);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                 ev.window.event == SDL_WINDOWEVENT_SHOWN) PauseFromWindow(false);
        break;
      case SDL_APP_WILLENTERBACKGROUND: PauseFromWindow(true); break;
      case SDL_APP_DIDENTERFOREGROUND: PauseFromWindow(false); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        int b = ButtonIndex(ev.button.button);
        if (b < 0) break;
        Vec2 p{ev.button.x * sx, ev.button.y * sx};
        if (ev.type == SDL_MOUSEBUTTONDOWN) input_.PointerDown(p, 0, b);
        else input_.PointerUp(p, 0, b);
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) input_.PointerMove({ev.motion.x * sx, ev.motion.y * sx}, 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 p{ev.tfinger.x * graphics_->width(), ev.tfinger.y * graphics_->height()};
        int id = static_cast<int>(ev.tfinger.fingerId % 1000000) + 1;  // 0 is the mouse
        if (ev.type == SDL_FINGERDOWN) input_.PointerDown(p, id, 0);
        else if (ev.type == SDL_FINGERMOTION) input_.PointerMove(p, id);
        else input_.PointerUp(p, id, 0);
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11) graphics_->ToggleFullScreen();
        input_.KeyDown(ev.key.keysym.sym);
        break;
      case SDL_KEYUP: input_.KeyUp(ev.key.keysym.sym); break;
      default: break;
    }
  }
}

void Engine::AdvanceTime() {
  double raw;
  if (time_.frameCount == 0) {
    raw = 0;
  } else if (config_.fixedDt) {
    Clock::AdvanceRealTime(kVirtualFrame);
    raw = kVirtualFrame;
  } else {
    raw = Clock::RealSeconds() - lastFrameReal_;
  }
  lastFrameReal_ = Clock::RealSeconds();
  float capped = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = capped;
  time_.deltaTime = capped * time_.timeScale;
  time_.unscaledTime += capped;
  time_.deltaTimeAsDouble = std::min<double>(raw, time_.maximumDeltaTime) * time_.timeScale;
  time_.timeAsDouble += time_.deltaTimeAsDouble;
  time_.time = static_cast<float>(time_.timeAsDouble);
  time_.realtimeSinceStartup = lastFrameReal_;
}

void Engine::FixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // A tiny tolerance keeps 0.02 s of accumulated float steps from missing a step by rounding.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    scene_->RunFixedUpdate();
    EachModule(FrameHook::FixedStep, [&](Module& m) { m.FixedStep(time_.fixedDeltaTime); });
    time_.inFixedStep = false;
  }
}

void Engine::DispatchPointer() {
  for (const PointerEvent& ev : input_.events()) {
    ModuleWalk walk(*this);
    const std::vector<Module*>& list = lists_->all;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if ((*it)->OnPointer(ev)) break;
  }
}

bool Engine::FrameNeedsDrawing() {
  bool needed = windowNeedsRedraw_;
  // Every module is asked, so each compares against its own last drawing.
  EachModule([&](Module& m) { needed = m.NeedsRedraw() || needed; });
  return needed;
}

void Engine::Render() {
  renderRequested_ = false;
  windowNeedsRedraw_ = false;
  RenderContext ctx{graphics_->renderer(), nullptr, graphics_->width(), graphics_->height(), graphics_->uiScale()};
  // What the topmost covering overlay hides (the world and the title under the home window's
  // opaque backdrop) is not drawn at all, nor cleared: its opaque picture sets every pixel.
  Module* cover = nullptr;
  EachModule([&](Module& m) {
    if (m.CoversWindow(ctx.width, ctx.height)) cover = &m;
  });
  ctx.hidden = cover != nullptr;
  if (!cover) graphics_->Clear(Color::Black());  // the world's module paints the camera's background over it
  EachModule([&](Module& m) { m.RenderWorld(ctx); });
  EachModule([&](Module& m) {
    if (&m == cover) ctx.hidden = false;
    m.RenderOverlay(ctx);
  });
  graphics_->Present();
}

void Engine::Step() {
  inFrame_ = true;
  if (frameBegan_ == WorkClock::time_point{}) frameBegan_ = WorkClock::now();
  PumpEvents();
  Log::DeliverQueued();
  workers_->DeliverCompletions();
  if (paused_) {
    // Paused, the game stands still: no game time, no fixed steps, no updates; the window is
    // still drawn and its events still read, so focus can bring it back.
    lastFrameReal_ = Clock::RealSeconds();
    if (!graphics_->headless() && FrameNeedsDrawing()) Render();
    scene_->FlushDestroyed();
    input_.BeginFrame();
    EndFrameWork();
    return;
  }
  AdvanceTime();
  EachModule(FrameHook::BeginFrame, [&](Module& m) { m.BeginFrame(); });
  FixedSteps();
  DispatchPointer();
  EachModule(FrameHook::BeforeUpdate, [&](Module& m) { m.BeforeUpdate(); });
  scene_->RunUpdate();
  EachModule(FrameHook::AfterUpdate, [&](Module& m) { m.AfterUpdate(); });
  scene_->RunLateUpdate();
  EachModule(FrameHook::AfterLateUpdate, [&](Module& m) { m.AfterLateUpdate(); });
  if (renderRequested_ || (!graphics_->headless() && FrameNeedsDrawing())) {
    Render();
    EachModule([&](Module& m) { m.FramePresented(); });
  }
  scene_->FlushDestroyed();
  EachModule(FrameHook::EndFrame, [&](Module& m) { m.EndFrame(); });
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    EachModule([&](Module& m) { m.OnSceneUnloading(); });
    if (scene_->Load(name))
      EachModule([&](Module& m) { m.OnSceneLoaded(name); });
  }
  frameEnded();
  ++time_.frameCount;
  // Input that arrives between frames (tests, tools) belongs to the next frame.
  input_.BeginFrame();
  EndFrameWork();
  if (config_.maxFrames >= 0 && time_.frameCount >= config_.maxFrames) Quit(exitCode_);
}

void Engine::EndFrameWork() {
  frameWorkSeconds_ = std::chrono::duration<double>(WorkClock::now() - frameBegan_).count();
  frameBegan_ = {};
  inFrame_ = false;
}

void Engine::LimitFrameRate() {
  if (config_.fixedDt || targetFrameRate_ <= 0) return;
  const double period = 1.0 / targetFrameRate_;
  double now = Clock::RealSeconds();
  if (time_.frameCount == 1) {
    // The first frame builds the first scene and starts the game, and the scene defers its
    // first windows to the next frame so that no frame carries the whole start-up. That next
    // frame follows at once: waiting out the first frame's period would only hold back the
    // first windows, and the frame rate is kept from there on.
    nextFrameDue_ = now;
    return;
  }
  nextFrameDue_ += period;
  if (nextFrameDue_ < now - period) nextFrameDue_ = now;  // fell behind: do not race to catch up
  if (nextFrameDue_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameDue_ - now));
}

bool Engine::BeginRun(int& exitCode) {
  exitCode = 1;
  if (!ok_) return false;
  frameBegan_ = WorkClock::now();
  if (!config_.scene.empty()) {
    if (!SceneRegistry::Has(config_.scene)) {
      std::string names;
      for (auto& n : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
      Log::Error("no scene named \"" + config_.scene + "\" (scenes: " + names + ")");
      exitCode = 2;
      return false;
    }
    // The first scene is built as part of the first frame (its work is counted there): what
    // its creation steps ask for "on the next frame" comes on the second.
    inFrame_ = true;
    workers_->DeliverCompletions();  // what finished while the engine started is there for the scene
    scene_->Load(config_.scene);
    EachModule([&](Module& m) { m.OnSceneLoaded(config_.scene); });
    inFrame_ = false;
  }
  exitCode = 0;
  return true;
}

int Engine::Run() {
  int code = 0;
  if (!BeginRun(code)) return code;
  while (!quit_) {
    Step();
    if (!quit_) LimitFrameRate();
  }
  return exitCode_;
}

// ---- facades ----

namespace {
TimeState& T() {
  static TimeState fallback;
  return gCurrent ? gCurrent->time() : fallback;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return T().time; }
double Time::timeAsDouble() { return T().timeAsDouble; }
float Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return Clock::RealSeconds(); }
int Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float s) { T().maximumDeltaTime = std::max(s, T().fixedDeltaTime); }

int Application::targetFrameRate() { return gCurrent ? gCurrent->targetFrameRate() : 60; }
void Application::SetTargetFrameRate(int fps) { if (gCurrent) gCurrent->SetTargetFrameRate(fps); }
bool Application::isPaused() { return gCurrent && gCurrent->paused(); }
void Application::Quit(int code) { if (gCurrent) gCurrent->Quit(code); }

namespace {
InputState& I() {
  static InputState fallback;
  return gCurrent ? gCurrent->input() : fallback;
}
}  // namespace

bool Input::GetMouseButton(int b) { return I().button(b); }
bool Input::GetMouseButtonDown(int b) { return I().buttonDown(b); }
bool Input::GetMouseButtonUp(int b) { return I().buttonUp(b); }
Vec2 Input::mousePosition() {
  if (gCurrent && !gCurrent->graphics().headless() && gCurrent->graphics().window()) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);  // the pointer at any time, not only at events
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  return I().pointerPosition();
}
bool Input::GetKey(KeyCode k) { return I().key(k); }
bool Input::GetKeyDown(KeyCode k) { return I().keyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return I().keyUp(k); }
void Input::UseGamepads() {
  if (gCurrent) gCurrent->UseGamepads();
}
bool Input::GetPadButton(int b) { return I().padButton(b); }
bool Input::GetPadButtonDown(int b) { return I().padButtonDown(b); }
int Input::touchCount() { return static_cast<int>(I().touches().size()); }
Touch Input::GetTouch(int i) { return i >= 0 && i < touchCount() ? I().touches()[i] : Touch{}; }
bool Input::multiTouchEnabled() { return I().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { I().multiTouch = on; }
const std::vector<PointerEvent>& Input::pointerEvents() { return I().events(); }

}  // namespace plat
