/*
 * Flattens the scene tree into a list of screen objects in drawing order and uses that list for
 * painting, for spotting changes and for finding what a pointer hit. Painting walks it forwards
 * and a pointer-down walks it backwards, so what is drawn last is hit first. RenderOverlay stores
 * the key of the frame and NeedsRedraw compares a fresh key with it. A pointer-down that finds a
 * handler records it in captured_, and that pointer's later events go straight there.
 */
#include "platform/render/screen/screen_layer.h"

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_pointer.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/scene/scene.h"

namespace plat {

std::vector<ScreenLayer::Entry> ScreenLayer::Collect() const {
  std::vector<Entry> out;
  struct Item {
    GameObject* object;
    float alpha;
    bool interactable;
  };
  std::vector<Item> stack;
  const auto& roots = Engine::Current()->scene().roots();
  // Pushed in reverse so that the first root pops first. With children treated alike, root A with
  // children B and C, then root D, comes out as A, B, C, D.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, 1, true});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    GameObject& go = *item.object;
    // Skipping here drops the whole subtree, since its children are not pushed.
    if (!go.alive() || !go.activeSelf()) continue;
    if (auto* g = go.GetComponent<ScreenGroup>(); g && g->enabled()) {
      item.alpha *= g->alpha;
      item.interactable = item.interactable && g->interactable;
    }
    // An object without a rectangle is not listed, but its children are still visited and inherit
    // its group's opacity.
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
    // A handler that is gone lets the event pass on; one that is merely off still swallows it,
    // without a callback.
    if (!h || !h->isActiveAndEnabled()) return h != nullptr;
    (ev.type == PointerEvent::Type::Drag ? h->onDrag : h->onPointerUp)(ev.position);
    return true;
  }
  if (ev.button != 0) return false;  // right and middle buttons are read, not dispatched
  auto entries = Collect();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {  // the top one first
    if (!it->interactable) continue;
    auto* h = it->object->GetComponent<ScreenPointerHandler>();
    if (!h || !h->isActiveAndEnabled()) continue;
    if (!it->object->GetComponent<ScreenRect>()->screenRect().Contains(ev.position)) continue;
    // Captured before the callback runs; later events go through the handle and do not rely on the
    // pointer h.
    captured_[ev.pointerId] = h->handle<ScreenPointerHandler>();
    h->onPointerDown(ev.position);
    return true;
  }
  return false;
}

}  // namespace plat
