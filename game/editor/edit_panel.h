#pragma once
// The editor's panel, a window on the debug GUI: the map number field with - and +, the test
// switch, the drawing-mode button, the status button, save and refresh, undo and redo (each with
// an English tooltip), then the latest status message and the level checker's verdict on the
// last save.
#include "platform/scene/component.h"

namespace tangent {

class EditPanel : public plat::Component {
 public:
  // Its place in window pixels, fixed: the object list goes under it.
  static constexpr float kLeft = 10, kTop = 70, kWidth = 330, kHeight = 300;
  static constexpr float kBottom = kTop + kHeight;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGui();
  char field_[16] = "1";
};

}  // namespace tangent
