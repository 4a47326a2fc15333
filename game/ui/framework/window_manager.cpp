/*
 * Turns window ids into live windows and tracks them in one state per engine run: the registry,
 * three id lists and the instances by uuid. Open builds a window from its registry entry, lists it
 * and shows it; the window's onOpened callback then moves the id from opening to opened. Close
 * marks the id closing, and the onClosed callback takes it off the lists and forgets the instance.
 * Both callbacks may run before Show or Hide returns, so the bookkeeping is done ahead of those
 * calls. Ids registered as multiOpen never enter the id lists and are found through the instances
 * alone.
 */
#include "game/ui/framework/window_manager.h"

#include <algorithm>
#include <utility>

#include "game/core/per_run.h"
#include "game/ui/framework/window_extend.h"
#include "platform/core/log.h"

namespace tangent {

namespace {

struct State {
  std::vector<std::shared_ptr<const WindowInfo>> infos;  // _dicWindowInfo, in registration order
  std::vector<WindowId> opening, opened, closing;
  // Kept in creation order, so looking up a multiOpen id with several windows gives the oldest.
  std::vector<std::pair<std::string, std::shared_ptr<WindowExtend>>> instanced;  // _dicInstancedWindow
};
PerRun<State> _state;

bool Has(const std::vector<WindowId>& list, WindowId id) { return std::find(list.begin(), list.end(), id) != list.end(); }
// An id that is not listed is left alone, so clean-up paths may call this without checking first.
void Drop(std::vector<WindowId>& list, WindowId id) {
  if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}
void AddOnce(std::vector<WindowId>& list, WindowId id) {
  if (!Has(list, id)) list.push_back(id);
}
// This releases the manager's reference to the window; Open and Close hold their own shared
// pointer while they still need it.
void Forget(const std::string& uuid) {
  auto& inst = _state.get().instanced;
  std::erase_if(inst, [&](const auto& entry) { return entry.first == uuid; });
}
std::shared_ptr<const WindowInfo> FindInfo(WindowId id) {
  for (const auto& info : _state.get().infos)
    if (info->windowId == id) return info;
  return nullptr;
}

}  // namespace

void WindowManager::Register(WindowId windowId, const std::string& packageName, const BinderType& binderType,
                             const SkinType& uiType, const WindowType& windowType, bool multiOpen) {
  // The first registration of an id wins, and a repeat changes nothing.
  if (FindInfo(windowId)) {
    plat::Log::Warning("@WindowManager registered " + WindowIdName(windowId));
    return;
  }
  auto info = std::make_shared<WindowInfo>();
  info->windowId = windowId;
  info->packageName = packageName;
  info->binderType = binderType;
  info->skinType = uiType;
  info->windowType = windowType;
  info->multiOpen = multiOpen;
  _state.get().infos.push_back(std::move(info));
}

const WindowInfo* WindowManager::GetWindowInfo(WindowId windowId) {
  auto info = FindInfo(windowId);
  if (!info) plat::Log::Warning("@WindowManager unregister " + WindowIdName(windowId));
  // The raw pointer stays valid after the local shared pointer goes, because the registry holds
  // the entry as well.
  return info.get();
}

const WindowInfo* WindowManager::GetWindowInfo(std::type_index windowType) {
  for (const auto& info : _state.get().infos)
    if (info->windowType.type == windowType) return info.get();
  return nullptr;
}

std::shared_ptr<WindowExtend> WindowManager::GetWindow(const std::string& uuid) {
  for (const auto& [key, window] : _state.get().instanced)
    if (key == uuid) return window;
  return nullptr;
}

std::shared_ptr<WindowExtend> WindowManager::GetWindow(WindowId windowId) {
  for (const auto& [key, window] : _state.get().instanced)
    if (window->windowInfo() && window->windowInfo()->windowId == windowId) return window;
  return nullptr;
}

std::vector<std::string> WindowManager::GetWindows(WindowId windowId) {
  std::vector<std::string> out;
  for (const auto& [key, window] : _state.get().instanced)
    if (window->windowInfo() && window->windowInfo()->windowId == windowId) out.push_back(key);
  return out;
}

bool WindowManager::IsOpening(WindowId id) { return Has(_state.get().opening, id); }
bool WindowManager::IsOpened(WindowId id) { return Has(_state.get().opened, id); }
bool WindowManager::IsClosing(WindowId id) { return Has(_state.get().closing, id); }

void WindowManager::Open(WindowId windowId, OnOpened onOpened, const Values& values) {
  auto info = FindInfo(windowId);
  if (!info) {
    plat::Log::Warning("@WindowManager unregister " + WindowIdName(windowId));
    return;
  }
  State& s = _state.get();
  const std::string name = WindowIdName(windowId);
  if (!info->multiOpen) {
    if (IsOpening(windowId)) {
      plat::Log::Warning("@WindowManager can't open opening window " + name);
      return;
    }
    // Closing is tested before opened because an id stays in opened until its close finishes; the
    // other way round, a window on its way out could be taken for a reusable hidden one.
    if (IsClosing(windowId)) {
      plat::Log::Warning("@WindowManager can't open closing window " + name);
      return;
    }
    if (IsOpened(windowId)) {
      auto window = GetWindow(windowId);
      if (window && !window->isShowing()) {
        // A window closed hide-only comes back as the same instance, without a new OnInit.
        window->onOpened.Add([windowId, onOpened, weak = std::weak_ptr<WindowExtend>(window)] {
          if (auto w = weak.lock()) w->onOpened.Clear();
          Drop(_state.get().opening, windowId);
          if (onOpened) onOpened();
        });
        // Listed before ReShow, since the callback that drops the id may run inside that call. The
        // id never left opened, so it is not added there again.
        s.opening.push_back(windowId);
        window->ReShow(values);
        return;
      }
      plat::Log::Warning("@WindowManager window has added into stage " + name);
      return;
    }
  }
  // The factory gives null when no constructor fits, for example a class that takes only a value
  // list opened with empty values. Nothing has been recorded yet, so returning is enough.
  std::shared_ptr<WindowExtend> window = info->windowType.fn ? info->windowType.fn(values) : nullptr;
  if (!window) {
    plat::Log::Error("@WindowManager can't make the window of " + name);
    return;
  }
  // The entry is attached before the window is listed, because lookups by id and Close read the id
  // through it.
  window->AttachInfo(info);
  s.instanced.emplace_back(window->uuid, window);
  bool multi = info->multiOpen;
  // The window owns this delegate, so capturing a shared pointer to it would form a cycle and keep
  // it alive. Clearing the delegate makes the callback serve one open, so a later show does not
  // call an earlier caller again.
  window->onOpened.Add([windowId, multi, onOpened, weak = std::weak_ptr<WindowExtend>(window)] {
    if (auto w = weak.lock()) w->onOpened.Clear();
    if (!multi) {
      // The lists are settled before the caller's callback runs, so that callback may close the
      // window at once; with the id still opening, Close would refuse.
      Drop(_state.get().opening, windowId);
      AddOnce(_state.get().opened, windowId);
    }
    if (onOpened) onOpened();
  });
  if (!multi) s.opening.push_back(windowId);
  window->Show();
  // Not showing is not proof of failure, since a callback may already have closed the window
  // again; inited() separates the two cases.
  if (!window->isShowing() && !window->inited()) {
    // Its package did not load (the kit said why): the open leaves nothing behind, so the next
    // open tries again instead of finding the id stuck opening.
    Drop(_state.get().opening, windowId);
    Forget(window->uuid);
    window->Dispose();
  }
}

void WindowManager::Close(const std::string& uuid, bool onlyHideWhenClose) {
  auto window = GetWindow(uuid);
  // An unknown or already forgotten uuid is ignored without a warning.
  if (!window) return;
  const WindowInfo* info = window->windowInfo();
  WindowId id = info->windowId;
  bool multi = info->multiOpen;
  if (!multi) {
    if (IsOpening(id)) {
      plat::Log::Warning("@WindowManager can't close opening window " + WindowIdName(id));
      return;
    }
    if (IsClosing(id)) {
      plat::Log::Warning("@WindowManager can't close closing window " + WindowIdName(id));
      return;
    }
  }
  window->onClosed.Add([id, multi, onlyHideWhenClose, uuid, weak = std::weak_ptr<WindowExtend>(window)] {
    auto w = weak.lock();
    if (w) w->onClosed.Clear();
    State& s = _state.get();
    // After a hide-only close of LOST, closing is empty but opened still holds LOST and the
    // instance stays listed, which sends the next Open to ReShow. After a full close both are gone
    // and the next Open makes a new window.
    if (!multi) Drop(s.closing, id);
    // The window has the last word: a multi-open one refuses to stay hidden and is disposed.
    if (onlyHideWhenClose && w && w->onlyHideWhenClose) return;
    if (!multi) Drop(s.opened, id);
    Forget(uuid);
  });
  // Marked before Hide, which may finish inside the call; added afterwards, the id would never be
  // dropped.
  if (!multi) _state.get().closing.push_back(id);
  // Set before Hide so that the window's own hooks can still change it before the callback reads
  // it back.
  window->onlyHideWhenClose = onlyHideWhenClose;
  if (window->isShowing()) {
    window->Hide();
    return;
  }
  // Already hidden (an earlier hide-only close): no hide runs to finish the close, so it
  // finishes here, or the id would stay closing for good.
  window->onClosed();
  if (!onlyHideWhenClose) window->Dispose();
}

void WindowManager::Close(WindowId windowId, bool onlyHideWhenClose) {
  // GetWindows returns a copy of the uuids, so each Close may erase from the instance list during
  // the loop.
  for (const auto& uuid : GetWindows(windowId)) Close(uuid, onlyHideWhenClose);
}

void WindowManager::CloseAllWindow() {
  std::vector<std::string> keys;
  for (const auto& entry : _state.get().instanced) keys.push_back(entry.first);
  // Hidden windows are included and get disposed. Close still refuses ids that are opening or
  // closing, so those windows can remain listed when this returns.
  for (const auto& uuid : keys) Close(uuid, false);
}

void WindowManager::CloseAllWindowWithout(WindowId windowId) {
  std::vector<std::string> keys;
  for (const auto& [key, window] : _state.get().instanced)
    if (window->windowId() != windowId) keys.push_back(key);
  for (const auto& uuid : keys) Close(uuid, false);
}

// These are references to the live lists, which change with the next open or close; copy one
// before closing windows while walking it.
const std::vector<WindowId>& WindowManager::_lstOpeningWindow() { return _state.get().opening; }
const std::vector<WindowId>& WindowManager::_lstOpenedWindow() { return _state.get().opened; }
const std::vector<WindowId>& WindowManager::_lstClosingWindow() { return _state.get().closing; }

std::vector<std::string> WindowManager::InstancedUuids() {
  std::vector<std::string> out;
  for (const auto& entry : _state.get().instanced) out.push_back(entry.first);
  return out;
}

}  // namespace tangent
