/*
 * Keeps a list of renderer components from the scene's add and remove notices and draws the active
 * ones back to front each world pass. That pass also records the camera, background and whether
 * anything was live, which the redraw check compares with the present state. The chosen camera is
 * left in the context for later passes.
 */
#include "platform/render/world_renderers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/app/render_context.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace plat {

WorldRenderers::WorldRenderers(Engine& engine) : engine_(engine) {
  engine_.scene().componentAdded.Add([this](Component& c) { Track(c, true); }, this);
  engine_.scene().componentRemoved.Add([this](Component& c) { Track(c, false); }, this);
  // The notices cover only later additions, so components already in the scene are picked up here.
  for (Component* c : engine_.scene().components()) Track(*c, true);
}

void WorldRenderers::Join() {
  if (Engine* e = Engine::Current()) e->Add<WorldRenderers>(*e);
}

void WorldRenderers::Track(Component& c, bool added) {
  auto* r = dynamic_cast<Renderer*>(&c);
  if (!r) return;
  if (added) renderers_.push_back(r);
  else std::erase(renderers_, r);
}

bool WorldRenderers::NeedsRedraw() {
  Camera* cam = Camera::main();
  // Renderers in the last pass force one more, so that the final one to vanish is wiped off.
  if (drewRenderers_ || cam != drewCamera_) return true;
  if (cam && !(cam->backgroundColor == drewBackground_)) return true;
  return cam && std::any_of(renderers_.begin(), renderers_.end(), [](Renderer* r) { return r->isActiveAndEnabled(); });
}

void WorldRenderers::RenderWorld(RenderContext& ctx) {
  Camera* cam = Camera::main();
  ctx.camera = cam;  // later passes (screen layer, UI kit) read it too
  drewCamera_ = cam;
  drewRenderers_ = false;
  if (!cam) return;
  drewBackground_ = cam->backgroundColor;
  std::vector<Renderer*> live;
  live.reserve(renderers_.size());
  for (Renderer* r : renderers_)
    if (r->isActiveAndEnabled()) live.push_back(r);
  if (ctx.hidden) {
    drewRenderers_ = !live.empty();
    return;
  }
  engine_.graphics().Clear(cam->backgroundColor);
  // Lower sortingOrder draws first, then larger z: at equal order, z 5 goes before z 1. Full ties
  // keep list order, so overlaps don't flicker.
  std::stable_sort(live.begin(), live.end(), [](Renderer* a, Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->transform().position().z > b->transform().position().z;
  });
  for (Renderer* r : live) r->Draw(ctx);
  drewRenderers_ = !live.empty();
}

}  // namespace plat
