#pragma once
// Settings shared by every part of the UI kit. The game sets them at start-up, and keeps
// soundsEnabled equal to its effects-mute state; the kit reads them whenever it needs them.
// They belong to the engine run like the rest of the kit's state (ui_kit.h): the next run in the
// same process starts from these defaults again.
#include <string>

namespace plat::ui {

struct UIConfig {
  std::string defaultFont = "default";  // logical font of text fields that name none
  std::string buttonSound;              // packaged sound path played by buttons; "" = none
  float buttonSoundVolume = 1.0f;       // 0..1
  bool soundsEnabled = true;            // false silences every sound of the kit

  // The running engine's settings (UIKit::Get()'s).
  static UIConfig& Get();
};

}  // namespace plat::ui
