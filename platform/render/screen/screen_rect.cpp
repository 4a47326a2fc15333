#include "platform/render/screen/screen_rect.h"

#include "platform/app/engine.h"
#include "platform/app/ui_scale.h"
#include "platform/scene/game_object.h"

namespace plat {

Rect ScreenRect::screenRect() const {
  Engine* e = Engine::Current();
  const float w = e ? static_cast<float>(e->graphics().width()) : 1280.0f;
  const float h = e ? static_cast<float>(e->graphics().height()) : 720.0f;
  Rect parent{0, 0, w, h};
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<ScreenRect>()) {
      parent = r->screenRect();
      break;
    }
  if (stretch) return parent;
  const float scale = UiScale(w, h);
  // The objects' scales apply as in any interface tree: this rectangle's size grows with its
  // own scale and those above it (about its pivot), its offset with those above it alone.
  const Vec3 own = transform().lossyScale();
  const Vec3 above = transform().parent() ? transform().parent()->lossyScale() : Vec3::One();
  Vec2 size_px{size.x * scale * own.x, size.y * scale * own.y};
  Vec2 at{parent.x + anchor.x * parent.w + anchoredPosition.x * scale * above.x,
          parent.y + anchor.y * parent.h + anchoredPosition.y * scale * above.y};
  return {at.x - pivot.x * size_px.x, at.y - pivot.y * size_px.y, size_px.x, size_px.y};
}

}  // namespace plat
