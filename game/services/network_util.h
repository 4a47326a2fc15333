#pragma once
// Is there a network? Asked before work that needs one; when there is none and the caller
// wants the player told, the no-network tip (text TIPS_22) goes to whoever shows it (the window
// framework attaches a confirmation window to showTips), else to the log.
#include <string>

#include "game/core/callee.h"

namespace tangent {

class NetworkUtil {
 public:
  static constexpr const char* TIPS_KEY = "TIPS_22";

  static bool IsNetworkAvaiable(bool tipsOnFail);
  static void UpdateCache();
  static bool IsAvaiableCache();
  // Shows the tip; gets the text key.
  static calleeStr2Void& showTips();
};

}  // namespace tangent
