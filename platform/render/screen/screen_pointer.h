#pragma once
// Pointer events for a screen-layer rectangle. The handler that takes a pointer-down gets
// that pointer's drags and its pointer-up, wherever they happen, as interface toolkits do.
#include "platform/core/delegate.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {

class ScreenPointerHandler : public Component {
 public:
  // Joins the screen layer's handlers, which pointer-downs are offered to.
  void Awake() override;

  Delegate<void(Vec2 screenPixels)> onPointerDown;
  Delegate<void(Vec2 screenPixels)> onDrag;
  Delegate<void(Vec2 screenPixels)> onPointerUp;
};

}  // namespace plat
