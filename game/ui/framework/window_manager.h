#pragma once
// The registry and lifecycle of the game's windows. Windows are registered once by WindowId
// and then opened and closed by id (or by a window's uuid). For ids that are not multiOpen the
// manager keeps which are opening, opened and closing, and refuses an open or close that
// would overlap another with a warning ("@WindowManager can't open opening window LOST"), so
// a double tap or a re-entrant call from a window's own hooks has no effect.
//
// With packages loaded from the resources an open completes inside the call: the window is
// made, initialised and on the root, and its onOpened has run. A close of a window without a
// hide animation completes inside the call too; the window is then disposed, unless it was
// closed hide-only, in which case the same instance comes back at the next open.
//
// State belongs to the engine run. Main thread only; nothing throws.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/ui/framework/window_id.h"
#include "game/ui/framework/window_info.h"

namespace tangent {

class WindowExtend;

class WindowManager {
 public:
  using OnOpened = std::function<void()>;
  using Values = std::vector<std::any>;

  static void Register(WindowId windowId, const std::string& packageName, const BinderType& binderType,
                       const SkinType& uiType, const WindowType& windowType, bool multiOpen);
  // Null, after the warning "@WindowManager unregister <id>", when the id has no window.
  static const WindowInfo* GetWindowInfo(WindowId windowId);
  // The first entry whose window class is this one, or null.
  static const WindowInfo* GetWindowInfo(std::type_index windowType);

  static std::shared_ptr<WindowExtend> GetWindow(const std::string& uuid);
  static std::shared_ptr<WindowExtend> GetWindow(WindowId windowId);
  static std::vector<std::string> GetWindows(WindowId windowId);
  static bool IsOpening(WindowId windowId);
  static bool IsOpened(WindowId windowId);
  static bool IsClosing(WindowId windowId);

  static void Open(WindowId windowId, OnOpened onOpened = {}, const Values& values = {});
  static void Open(WindowId windowId, const Values& values) { Open(windowId, OnOpened(), values); }
  static void Close(const std::string& uuid, bool onlyHideWhenClose = false);
  static void Close(WindowId windowId, bool onlyHideWhenClose = false);
  static void CloseAllWindow();
  static void CloseAllWindowWithout(WindowId windowId);

  // The lists as they stand (tests, the state dump).
  static const std::vector<WindowId>& _lstOpeningWindow();
  static const std::vector<WindowId>& _lstOpenedWindow();
  static const std::vector<WindowId>& _lstClosingWindow();
  static std::vector<std::string> InstancedUuids();
};

}  // namespace tangent
