#pragma once
// The touch area over the play field: a pointer-down is the tap (the tap acts when the finger
// goes down). Space, Enter and a gamepad's A button tap too. In the editor scene the same
// handler also feeds the editor's strokes.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tangent {

class UITouch : public plat::Component {
 public:
  bool isEditor = false;

  void OnEnable() override;
  void Awake() override;
  void Update() override;

  void OnPointerDown(plat::Vec2 p);
  void OnDrag(plat::Vec2 p);
  void OnPointerUp(plat::Vec2 p);
};

}  // namespace tangent
