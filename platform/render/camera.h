#pragma once
// Orthographic camera looking down -z at its object's position. orthographicSize is half the
// visible height in world units; the visible width follows the window's aspect, down to
// minAspect: a window narrower than that sees the width it would see at minAspect, and more
// above and below (the play area of a wide design stays whole on a 4:3 or portrait window).
// Screen points are window pixels (origin top left, y down); world y grows upwards.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {

class Camera : public Component {
 public:
  Camera();  // brings the run's WorldRenderers, which paint the background
  ~Camera() override;
  float orthographicSize = 5;  // world units, half the view height at minAspect or wider
  float minAspect = 0;         // width / height; 0: none
  Color backgroundColor = Color::FromRgb(0x314D79);

  // The camera on the object tagged "MainCamera", else the first live camera; may be null.
  static Camera* main();

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // World units per pixel at the current window size.
  float UnitsPerPixel() const;
  Vec2 viewSize() const;  // world units, width x height
  Rect ViewRect() const;  // world rectangle in view (x, y = bottom left)

 private:
  Vec2 ScreenSize() const;
  float HalfHeight() const;  // orthographicSize, grown for a window narrower than minAspect
};

}  // namespace plat
