#pragma once
// The registry table of the game's windows, and shortcuts that open framework windows by id.
// RegisterWindows registers each package's windows once per run, after binding the package's
// generated classes to its URLs.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/window_info.h"

namespace tangent {

class WinTool {
 public:
  // One row of the table before registration.
  struct Window {
    WindowId windowId;
    SkinType skinType;
    WindowType windowType;
    bool multiOpen = false;
  };

  static void RegisterWindows();
  static void InitWindowPackage(const BinderType& binderType, const std::string& packageName,
                                const std::vector<Window>& windowList);

  static void ShowConfirm(const std::string& ubbContent, const std::string& title);
  static void FlashTip(const std::string& htmlText);
  static void Blink(std::function<void()> onBlink);
  static void BlockTouch(bool block);
  static void ShowAsk(const std::string& ubbContent, std::function<void()> onConfirm, std::function<void()> onCancel);

  static bool _isRegistered();
};

}  // namespace tangent
