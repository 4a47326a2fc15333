/*
 * Sends taps to the level controller in play, and pointer events to the editor link in the
 * "EditTest" scene. The mode is chosen on enable and tested by each handler. In play only the
 * press counts: drags and releases are dropped, and a key or gamepad press is passed on as a
 * pointer press.
 */
#include "game/gameplay/ui_touch.h"

#include "game/core/user_data_mgr.h"
#include "game/editor/editor_link.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/screen/screen_pointer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {

void UITouch::Awake() {
  if (auto* h = gameObject().GetComponent<plat::ScreenPointerHandler>()) {
    // The callbacks hold a handle instead of this, so an event that comes after the component is
    // gone does nothing.
    auto self = handle<UITouch>();
    h->onPointerDown.Add([self](plat::Vec2 p) {
      if (UITouch* t = self.get()) t->OnPointerDown(p);
    });
    h->onDrag.Add([self](plat::Vec2 p) {
      if (UITouch* t = self.get()) t->OnDrag(p);
    });
    h->onPointerUp.Add([self](plat::Vec2 p) {
      if (UITouch* t = self.get()) t->OnPointerUp(p);
    });
  }
}

void UITouch::OnEnable() {
  isEditor = gameObject().scene().name() == "EditTest";
  if (isEditor) UserDataMgr::inst().Init();
  else plat::Input::UseGamepads();  // a gamepad's A button taps
}

void UITouch::Update() {
  if (isEditor) return;
  if (plat::Input::GetKeyDown(plat::Keys::Space) || plat::Input::GetKeyDown(plat::Keys::Return) ||
      plat::Input::GetPadButtonDown(plat::PadButtons::A)) {
    // A key tap is a screen tap: it also closes "TAP TO START", which a tap on the screen
    // closes by itself.
    FightWindows::Close(FightWindowId::RESTART);
    // Play mode ignores the position, so the origin serves for a key.
    OnPointerDown({0, 0});
  }
}

void UITouch::OnPointerDown(plat::Vec2 p) {
  plat::Log::Info("OnPointerDown");
  Fight* f = Fight::Instance();
  if (!isEditor) {
    if (f) f->OnTouchUp();
    return;
  }
  // While the editor allows testing, a press is also a tap in the level; the editor link receives
  // the touch either way.
  if (EditorLink::CanTest() && f) f->OnTouchUp();
  EditorLink::TouchBegin({p.x, p.y, 0});
}

void UITouch::OnDrag(plat::Vec2 p) {
  if (!isEditor) return;
  EditorLink::Drag({p.x, p.y, 0});
}

void UITouch::OnPointerUp(plat::Vec2 p) {
  if (!isEditor) return;
  EditorLink::TouchUp({p.x, p.y, 0});
}

}  // namespace tangent
