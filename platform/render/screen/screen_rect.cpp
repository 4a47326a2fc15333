#include "platform/render/screen/screen_rect.h"

#include "platform/app/engine.h"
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
  const float scale = h / 640.0f;
  Vec2 size_px = size * scale;
  Vec2 at{parent.x + anchor.x * parent.w + anchoredPosition.x * scale, parent.y + anchor.y * parent.h + anchoredPosition.y * scale};
  return {at.x - pivot.x * size_px.x, at.y - pivot.y * size_px.y, size_px.x, size_px.y};
}

}  // namespace plat
