#pragma once
// Settings shared by every part of the UI kit. The game sets them once at start-up, and keeps
// soundsEnabled equal to its effects-mute state; the kit reads them whenever it needs them.
#include <string>

namespace plat::ui::UIConfig {

inline std::string defaultFont = "default";  // logical font of text fields that name none
inline std::string buttonSound;              // packaged sound path played by buttons; "" = none
inline float buttonSoundVolume = 1.0f;       // 0..1
inline bool soundsEnabled = true;            // false silences every sound of the kit

}  // namespace plat::ui::UIConfig
