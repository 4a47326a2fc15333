#include "platform/ui/groot.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/app/ui_scale.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/app/render_context.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/scroll_pane.h"
#include "platform/ui/ticker.h"
#include "platform/ui/ui_kit.h"
#include "platform/ui/window.h"

namespace plat::ui {

GRoot::GRoot() {
  // The kit is made first so that it goes after the root (modules go last made, first gone):
  // windows that leave the stage as the engine ends still reach their timers and sounds.
  UIKit::Get();
  name = "GRoot";
  opaque = false;  // empty screen areas belong to the scene
  if (Engine* e = Engine::Current()) ApplyWindowSize(e->graphics().width(), e->graphics().height());
  SetOnStage(true);
}

GRoot::~GRoot() {
  // Only the engine's end takes the root down, and by then its scene is gone.
  if (Engine* e = Engine::Current())
    if (UIKit* kit = e->findModule<UIKit>()) kit->ending = true;
  for (auto& c : children_) c->SetOnStage(false);
}

GRoot& GRoot::inst() { return Engine::CurrentModule<GRoot>(); }

GRoot* GRoot::Find() {
  Engine* e = Engine::Current();
  return e ? e->findModule<GRoot>() : nullptr;
}

void GRoot::ApplyWindowSize(int w, int h) {
  if (w == pixelsW_ && h == pixelsH_) return;
  pixelsW_ = w, pixelsH_ = h;
  contentScale_ = UiScale(static_cast<float>(w), static_cast<float>(h));
  SetSize(w / contentScale_, h / contentScale_);
}

void GRoot::ShowWindow(Window& window) {
  auto keep = window.weak_from_this().lock();
  if (!keep) {
    Log::Error("@GRoot can't show window " + window.name + ": windows are made with std::make_shared");
    return;
  }
  AddChild(keep);  // already shown: moves to the top
}

void GRoot::HideWindow(Window& window) { window.Hide(); }

void GRoot::HideWindowImmediately(Window& window, bool dispose) {
  // Holds the window through both steps: the child list may own the last reference, and Dispose
  // would then run on a freed object.
  auto keep = window.weak_from_this().lock();
  if (window.parent() == this) RemoveChild(window);
  if (dispose) window.Dispose();
}

void GRoot::BringToFront(Window& window) {
  if (window.parent() != this) return;
  // With children A, B and one popup, top goes from 2 down to 1: A moves to index 1, while B,
  // already there, stays.
  int top = numChildren() - 1;
  // Stay under the popups.
  while (top > 0 && std::any_of(popups_.begin(), popups_.end(), [&](auto& p) { return p.lock().get() == GetChildAt(top); })) --top;
  if (GetChildIndex(window) < top) SetChildIndex(window, top);
}

Window* GRoot::topWindow() const {
  for (int i = numChildren() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<Window*>(GetChildAt(i))) return w;
  return nullptr;
}

void GRoot::ShowPopup(GObjectPtr popup) {
  popups_.push_back(popup);
  AddChild(std::move(popup));
}

void GRoot::HidePopup() {
  // The list is emptied before the objects are removed, so a popup shown while they leave lands in
  // the new list and this loop doesn't touch it.
  auto popups = std::move(popups_);
  popups_.clear();
  for (auto& p : popups)
    if (auto obj = p.lock()) RemoveChild(*obj);
}

GObject* GRoot::HitTestStage(Vec2 stage) {
  GObject* hit = HitTest(stage);
  return hit == this ? nullptr : hit;
}

void GRoot::AfterUpdate() {
  if (Engine* e = Engine::Current(); e && !e->graphics().headless())
    ApplyWindowSize(e->graphics().width(), e->graphics().height());
  Ticker::TickAll(Engine::Current() ? Engine::Current()->time().unscaledDeltaTime : 0);
  std::vector<std::shared_ptr<Window>> windows;  // OnUpdate may open or close windows
  for (auto& c : children_)
    if (auto w = std::dynamic_pointer_cast<Window>(c)) windows.push_back(std::move(w));
  // A window closed or disposed by an earlier one in the same pass is skipped; the copied pointers
  // keep it alive for this test.
  for (auto& w : windows)
    if (w->parent() == this && !w->isDisposed()) w->OnUpdate();
}

void GRoot::Bubble(Press& press, EventListener GObject::*event, void (GObject::*handler)(EventContext&), EventContext base) {
  for (auto& weak : press.chain) {
    auto obj = weak.lock();
    if (!obj || obj->isDisposed()) continue;
    // Each object gets a fresh copy of the event, and its handler runs before its listeners. When
    // the handler sets stopped, this object's listeners still run; only the ancestors are left
    // out.
    EventContext ctx = base;
    ctx.sender = obj.get();
    if (handler) (obj.get()->*handler)(ctx);
    ((*obj).*event)(ctx);
    if (ctx.stopped) break;
  }
}

bool GRoot::OnPointer(const PointerEvent& ev) {
  Vec2 stage = WindowToStage(ev.position);
  EventContext base;
  base.stagePosition = stage;
  base.windowPosition = ev.position;
  base.pointerId = ev.pointerId;
  if (ev.type == PointerEvent::Type::Down) {
    if (ev.button != 0) return false;
    GObject* hit = HitTestStage(stage);
    if (!popups_.empty()) {
      bool inPopup = std::any_of(popups_.begin(), popups_.end(), [&](auto& p) {
        auto obj = p.lock();
        return obj && (obj.get() == hit || obj->IsAncestorOf(hit));
      });
      if (!inPopup) HidePopup();
    }
    if (!hit) return false;
    Press press;
    press.target = hit->weak_from_this();
    press.start = stage;
    for (GObject* o = hit; o && o != this; o = o->parent()) press.chain.push_back(o->weak_from_this());
    // A press on a window brings it to the front when it asks for that.
    for (GObject* o = hit; o && o != this; o = o->parent())
      if (auto* w = dynamic_cast<Window*>(o); w && w->parent() == this && w->bringToFrontOnClick) BringToFront(*w);
    base.initiator = hit;
    Press& stored = presses_[ev.pointerId] = std::move(press);
    Bubble(stored, &GObject::onTouchBegin, &GObject::HandleTouchBegin, base);
    return true;
  }
  auto it = presses_.find(ev.pointerId);
  // A press that hit nothing here was not stored, so its drags and release are left to the scene
  // as well.
  if (it == presses_.end()) return false;
  Press& press = it->second;
  base.initiator = press.target.lock().get();
  auto paneOwner = press.paneOwner.lock();
  if (ev.type == PointerEvent::Type::Drag) {
    // With the default threshold, a press at (100, 100) dragged to (106, 108) has moved exactly
    // 10, which is enough. The innermost component with a scroll pane then takes the drag and
    // keeps it until the release.
    if (!press.pane && Vec2::Distance(stage, press.start) >= dragThreshold) {
      for (auto& weak : press.chain) {
        auto obj = weak.lock();
        auto* comp = dynamic_cast<GComponent*>(obj.get());
        if (ScrollPane* pane = comp ? comp->scrollPane() : nullptr) {
          press.pane = pane;
          press.paneOwner = obj;
          paneOwner = obj;
          press.cancelled = true;  // a drag is no click
          pane->BeginDrag(obj->GlobalToLocal(press.start).y);
          break;
        }
      }
    }
    // The pane is a raw pointer, so it is used only while its owner can still be locked.
    if (press.pane && paneOwner) press.pane->DragMove(paneOwner->GlobalToLocal(stage).y);
    Bubble(press, &GObject::onTouchMove, nullptr, base);
    return true;
  }
  // Up.
  Press done = std::move(press);
  // The entry leaves the map before the callbacks below run. From here on press refers to an
  // erased entry, so only done may be used.
  presses_.erase(it);
  if (done.pane && paneOwner) done.pane->EndDrag();
  Bubble(done, &GObject::onTouchEnd, &GObject::HandleTouchEnd, base);
  auto target = done.target.lock();
  if (!done.cancelled && target && !target->isDisposed()) {
    GObject* under = HitTestStage(stage);
    // A click needs the release on the target or inside it; a release over one of its ancestors is
    // none.
    if (under == target.get() || target->IsAncestorOf(under)) Bubble(done, &GObject::onClick, &GObject::HandleClick, base);
  }
  return true;
}

std::vector<CapturedQuad> GRoot::ListQuads() {
  std::vector<CapturedQuad> quads;
  quads.reserve(drawn_.size());
  DrawContext ctx;  // no renderer: the walk only lists its quads
  ctx.capture = &quads;
  ctx.toWindow = Affine::Scale(contentScale_, contentScale_);
  Render(ctx);
  return quads;
}

bool GRoot::NeedsRedraw() {
  listed_ = ListQuads();
  listedFresh_ = true;
  return listed_ != drawn_;
}

bool GRoot::CoversWindow(int width, int height) {
  if (width != pixelsW_ || height != pixelsH_) return false;  // laid out for another size until it draws
  if (!listedFresh_) {
    listed_ = ListQuads();
    listedFresh_ = true;
  }
  return Backdrop::OpensWithOpaqueWindow(listed_, width, height);
}

void GRoot::RenderOverlay(RenderContext& rc) {
  if (rc.height > 0 && (rc.width != pixelsW_ || rc.height != pixelsH_)) {
    ApplyWindowSize(rc.width, rc.height);
    listedFresh_ = false;
  }
  if (!listedFresh_) listed_ = ListQuads();
  listedFresh_ = false;
  // The still layers at the bottom come from the backdrop's picture; the walk leaves them out.
  int skip = static_cast<int>(backdrop_.Draw(rc.renderer, listed_, rc.width, rc.height));
  UIKit& kit = UIKit::Get();
  kit.drawStats = {};
  DrawContext ctx;
  ctx.renderer = rc.renderer;
  ctx.stats = &kit.drawStats;
  drawn_.clear();
  ctx.capture = &drawn_;
  ctx.skip = &skip;
  ctx.toWindow = Affine::Scale(contentScale_, contentScale_);
  Render(ctx);
  if (kit.drawCapture) kit.drawCapture->insert(kit.drawCapture->end(), drawn_.begin(), drawn_.end());
  if (rc.renderer) SDL_RenderSetClipRect(rc.renderer, nullptr);
}

}  // namespace plat::ui
