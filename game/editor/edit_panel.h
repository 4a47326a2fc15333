#pragma once
// The editor's panel, a window on the debug GUI: the map number field with - and +, the test
// switch, the drawing-mode button, the status button, save and refresh, then the latest status
// message, the level checker's verdict on the last save, and undo and redo.
#include "platform/scene/component.h"

namespace tangent {

class EditPanel : public plat::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGui();
  char field_[16] = "1";
};

}  // namespace tangent
