#pragma once
// Draws the world: every live renderer component (sprites, lines, trails, particles) through the
// main camera, over the camera's background colour. It joins the engine with the first renderer
// or camera made in a run, keeps its list from the scene's component notices, and draws before any other
// module's world pass.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"

namespace plat {

class Component;
class Engine;
class Renderer;

class WorldRenderers : public Module {
 public:
  // Modules go after the scene when the engine shuts down, so there is nothing to unsubscribe.
  explicit WorldRenderers(Engine& engine);
  // Adds the module to the running engine unless it is there (cameras and renderers call it).
  static void Join();
  int order() const override { return -1000; }
  void RenderWorld(RenderContext& ctx) override;
  // Live renderers move with the camera and with game time, so a world with any is drawn every
  // frame; only an empty one (the camera's background alone) stands still.
  bool NeedsRedraw() override;

 private:
  void Track(Component& c, bool added);
  Engine& engine_;
  std::vector<Renderer*> renderers_;
  // What the last drawn frame held.
  bool drewRenderers_ = false;
  const void* drewCamera_ = nullptr;
  Color drewBackground_;
};

}  // namespace plat
