#pragma once
// An engine module is a subsystem that joins the frame loop: physics steps in FixedStep, the
// routine runner and tween kit advance after Update, the screen layer and UI kit draw and take
// pointer input. Every hook does nothing by default. The application adds the modules the engine
// core does not know (preferences, HTTP, automation, the screen layer) with Engine::Add<T>();
// the rest are created on first use through Engine::module<T>(). They run in ascending order().
#include <string>

namespace plat {

struct PointerEvent;
struct RenderContext;

class Module {
 public:
  virtual ~Module() = default;
  // Lower runs first in every phase; pointer input goes to the highest first.
  virtual int order() const { return 0; }

  virtual void BeginFrame() {}           // after the frame's events and time, before fixed steps
  virtual void FixedStep(float dt) {}    // after the components' FixedUpdate
  virtual void BeforeUpdate() {}
  virtual void AfterUpdate() {}          // routines, then tweens
  virtual void AfterLateUpdate() {}
  // Offered every pointer event before the scene's own handlers; true consumes it.
  virtual bool OnPointer(const PointerEvent& event) { return false; }
  virtual void RenderWorld(RenderContext& ctx) {}    // after the world's renderers
  virtual void RenderOverlay(RenderContext& ctx) {}  // screen space, over the world
  // Asked before a frame in a window is drawn: whether this module's drawing would differ from
  // what it drew in the last drawn frame. When no module says so (and the window needs no
  // repaint), the frame is not drawn at all and the window keeps the last one: a still screen
  // costs next to nothing. A module that draws must answer; one that draws nothing leaves it.
  virtual bool NeedsRedraw() { return false; }
  // Asked before a frame is drawn: whether this module's overlay of the frame starts with an
  // opaque picture over the whole window (width x height pixels), so that nothing drawn before
  // it shows. The passes drawn before it then get RenderContext::hidden and draw nothing.
  virtual bool CoversWindow(int width, int height) { return false; }
  virtual void FramePresented() {}       // after a drawn frame reached the screen (or offscreen)
  virtual void EndFrame() {}             // after deferred destruction
  virtual void OnSceneUnloading() {}
  virtual void OnSceneLoaded(const std::string& name) {}
  virtual void OnApplicationPause(bool paused) {}
};

}  // namespace plat
