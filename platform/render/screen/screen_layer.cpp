#include "platform/render/screen/screen_layer.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_pointer.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/scene/scene.h"

namespace plat {
namespace {

// Whether Collect reaches this object (it and every object above it alive and switched on) with
// input allowed (no enabled group on the way that turns it off). `path` receives the object's
// place in Collect's walk: its root's index among the roots, then the child index at each level.
bool ReachableAndInteractable(GameObject& object, std::vector<int>& path) {
  path.clear();
  bool interactable = true;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (!go.alive() || !go.activeSelf()) return false;
    if (auto* g = go.GetComponent<ScreenGroup>(); g && g->enabled() && !g->interactable) interactable = false;
    const int index = t->GetSiblingIndex();
    if (index < 0) return false;  // not among the scene's roots
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return interactable;
}

}  // namespace

ScreenLayer::ScreenLayer() {
  if (Engine* engine = Engine::Current())
    for (Component* c : engine->scene().components())
      if (auto* h = dynamic_cast<ScreenPointerHandler*>(c)) Track(*h);
}

void ScreenLayer::Track(ScreenPointerHandler& handler) {
  std::erase_if(handlers_, [](const Handle<ScreenPointerHandler>& h) { return !h.get(); });
  for (const auto& h : handlers_)
    if (h.get() == &handler) return;
  handlers_.push_back(handler.handle<ScreenPointerHandler>());
}

ScreenPointerHandler* ScreenLayer::TopHandlerAt(Vec2 point) {
  std::erase_if(handlers_, [](const Handle<ScreenPointerHandler>& h) { return !h.get(); });
  ScreenPointerHandler* top = nullptr;
  std::vector<int> topPath, path;
  for (const auto& handle : handlers_) {
    ScreenPointerHandler* h = handle.get();
    if (!h->isActiveAndEnabled()) continue;
    GameObject& go = h->gameObject();
    // Collect lists objects, and an object answers with its first handler.
    if (go.GetComponent<ScreenPointerHandler>() != h) continue;
    auto* rect = go.GetComponent<ScreenRect>();
    if (!rect || !ReachableAndInteractable(go, path) || !rect->screenRect().Contains(point)) continue;
    // Collect's walk is depth first, parents before children: a later object has a greater
    // path (an ancestor's path is a prefix of its descendants').
    if (!top || std::lexicographical_compare(topPath.begin(), topPath.end(), path.begin(), path.end())) {
      top = h;
      topPath = path;
    }
  }
  return top;
}

std::vector<ScreenLayer::Entry> ScreenLayer::Collect() const {
  std::vector<Entry> out;
  struct Item {
    GameObject* object;
    float alpha;
    bool interactable;
  };
  std::vector<Item> stack;
  const auto& roots = Engine::Current()->scene().roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, 1, true});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    GameObject& go = *item.object;
    if (!go.alive() || !go.activeSelf()) continue;
    if (auto* g = go.GetComponent<ScreenGroup>(); g && g->enabled()) {
      item.alpha *= g->alpha;
      item.interactable = item.interactable && g->interactable;
    }
    if (go.GetComponent<ScreenRect>()) out.push_back({&go, item.alpha, item.interactable});
    const auto& kids = go.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), item.alpha, item.interactable});
  }
  return out;
}

std::string ScreenLayer::DrawKey() const {
  std::string key;
  for (const Entry& e : Collect()) {
    if (e.alpha <= 0) continue;
    const Rect rect = e.object->GetComponent<ScreenRect>()->screenRect();
    key.append(reinterpret_cast<const char*>(&rect), sizeof rect).append(reinterpret_cast<const char*>(&e.alpha), sizeof e.alpha);
    for (auto* g : e.object->GetComponents<ScreenGraphic>())
      if (g->isActiveAndEnabled()) g->AppendDrawKey(key);
  }
  return key;
}

bool ScreenLayer::NeedsRedraw() { return DrawKey() != drawnKey_; }

void ScreenLayer::RenderOverlay(RenderContext& ctx) {
  drawnKey_ = DrawKey();
  if (ctx.hidden) return;
  for (const Entry& e : Collect()) {
    if (e.alpha <= 0) continue;
    Rect rect = e.object->GetComponent<ScreenRect>()->screenRect();
    for (auto* g : e.object->GetComponents<ScreenGraphic>())
      if (g->isActiveAndEnabled()) g->DrawScreen(ctx, rect, e.alpha);
  }
}

bool ScreenLayer::OnPointer(const PointerEvent& ev) {
  if (ev.type != PointerEvent::Type::Down) {
    auto it = captured_.find(ev.pointerId);
    if (it == captured_.end()) return false;
    ScreenPointerHandler* h = it->second.get();
    if (ev.type == PointerEvent::Type::Up) captured_.erase(it);
    if (!h || !h->isActiveAndEnabled()) return h != nullptr;
    (ev.type == PointerEvent::Type::Drag ? h->onDrag : h->onPointerUp)(ev.position);
    return true;
  }
  if (ev.button != 0) return false;  // right and middle buttons are read, not dispatched
  ScreenPointerHandler* h = TopHandlerAt(ev.position);
  if (!h) return false;
  captured_[ev.pointerId] = h->handle<ScreenPointerHandler>();
  h->onPointerDown(ev.position);
  return true;
}

}  // namespace plat
