#pragma once
// The scene's screen-space layer (the level label, the life counter, the touch area over the
// play field): objects with a ScreenRect are laid out in window pixels over the world, in
// design pixels scaled by window height / 640, and drawn in hierarchy order.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {

class ScreenRect : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};    // point of the parent's rectangle: (0,0) top left, (1,1) bottom right
  Vec2 anchoredPosition;      // design pixels from the anchor, y down
  Vec2 size{100, 100};        // design pixels
  Vec2 pivot{0.5f, 0.5f};     // point of this rectangle that sits on the anchor
  bool stretch = false;       // fill the parent's rectangle (anchor, position and size unused)

  // Window pixels at the current window size.
  Rect screenRect() const;
};

// Opacity for a subtree of the screen layer; groups multiply down the hierarchy.
class ScreenGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;  // pointer handlers below take no input when false
};

}  // namespace plat
