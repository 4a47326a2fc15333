/*
 * Takes a package from request to loaded. LoadUIPackage answers at once for a loaded package,
 * joins the waiters of one under way, or starts a load from a bundle or the resources. Both routes
 * end in Complete, which closes the loading entry, records a success and runs the waiters. The
 * lists and hooks live in one per-run State.
 */
#include "game/ui/framework/ui_tool.h"

#include <algorithm>
#include <utility>

#include "game/core/per_run.h"
#include "platform/core/log.h"
#include "platform/ui/ui_package.h"

namespace tangent {

namespace {

struct State {
  std::string uiDir = "UI/";
  std::vector<std::string> added;        // _lstPackAdded, in load order
  std::vector<std::string> persistence;  // _lstPackPersistence
  // A key here is what marks a package as loading; its list holds the callbacks to run at the end.
  std::map<std::string, std::vector<UITool::OnComplete>> loading;  // _dicLoadingCallBack
  UITool::calleeUseBandle useBandle;
  UITool::calleeLoadBandle loadBandle;
};
PerRun<State> _state;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Ends the loading state of a package, loaded or not, and runs what waited for it.
void Complete(const std::string& name, bool loaded) {
  State& s = _state.get();
  auto it = s.loading.find(name);
  std::vector<UITool::OnComplete> callbacks;
  if (it != s.loading.end()) {
    // The callbacks are taken out and the entry erased before they run, so one that calls
    // LoadUIPackage again changes neither the list being walked nor a stale entry.
    callbacks = std::move(it->second);
    s.loading.erase(it);
  }
  // Recorded before the callbacks, so IsLoaded is already true inside them after a success.
  if (loaded && !Contains(s.added, name)) s.added.push_back(name);
  for (const auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace

std::string& UITool::UI_DIR() { return _state.get().uiDir; }

void UITool::LoadUIPackage(const std::string& packageName, const OnComplete& onComplete, bool needDisposeWhenRestart,
                           const std::string& dirOffset) {
  State& s = _state.get();
  // Done ahead of the early returns, so asking again with needDisposeWhenRestart false also keeps
  // a package that is already loaded or loading. A later request with true does not undo it.
  if (!needDisposeWhenRestart && !Contains(s.persistence, packageName)) s.persistence.push_back(packageName);
  if (Contains(s.added, packageName)) {
    if (onComplete) onComplete();
    return;
  }
  if (auto it = s.loading.find(packageName); it != s.loading.end()) {
    auto& waiting = it->second;
    if (std::find(waiting.begin(), waiting.end(), onComplete) == waiting.end()) waiting.push_back(onComplete);
    return;
  }
  // The entry must exist before the load starts, because a bundle hook may complete within the
  // call. An empty callback is stored too; Complete skips it.
  s.loading[packageName] = {onComplete};
  // Both hooks are needed for the bundle route; if either is not set or useBandle declines, the
  // package comes from the resources.
  if (s.useBandle && s.useBandle(packageName) && s.loadBandle) {
    s.loadBandle(packageName, [](const AssetBundlePtr& ab, const std::string& name) { OnPackBandleLoaded(ab, name); });
    return;
  }
  std::string path = s.uiDir + dirOffset + packageName;
  bool loaded = plat::ui::UIPackage::AddPackage(path) != nullptr;  // a failure is logged with the path
  if (!loaded) plat::Log::Error("@UITool package " + packageName + " did not load; the next load of it tries again");
  Complete(packageName, loaded);
}

void UITool::LoadUIPackage(const std::string& packageName, bool needDisposeWhenRestart) {
  LoadUIPackage(packageName, OnComplete(), needDisposeWhenRestart, "");
}

void UITool::RemoveAllPackage() {
  State& s = _state.get();
  // Names are collected first because RemovePackage erases from the list that is being walked.
  std::vector<std::string> drop;
  for (const auto& name : s.added)
    if (!Contains(s.persistence, name)) drop.push_back(name);
  for (const auto& name : drop) RemovePackage(name);
}

void UITool::RemovePackage(const std::string& packageName) {
  State& s = _state.get();
  auto it = std::find(s.added.begin(), s.added.end(), packageName);
  if (it == s.added.end()) return;
  plat::ui::UIPackage::RemovePackage(s.uiDir + packageName);
  s.added.erase(it);
}

void UITool::Init4ABMode(calleeUseBandle useBandle, calleeLoadBandle loadBandle) {
  State& s = _state.get();
  s.useBandle = std::move(useBandle);
  s.loadBandle = std::move(loadBandle);
}

void UITool::OnPackBandleLoaded(const AssetBundlePtr& ab, const std::string& packName) {
  // This build reads no asset bundles (no hook is installed); a bundle that arrives anyway
  // ends the load unloaded, so its waiters run and a later load tries again.
  plat::Log::Error("@UITool can't add package " + packName + "_fui from a bundle: bundles are not readable in this build" +
                   (ab ? "" : " (no bundle)"));
  Complete(packName, false);
}

bool UITool::IsLoaded(const std::string& packageName) { return Contains(_state.get().added, packageName); }
bool UITool::IsLoading(const std::string& packageName) { return _state.get().loading.count(packageName) > 0; }
const std::vector<std::string>& UITool::_lstPackAdded() { return _state.get().added; }
const std::vector<std::string>& UITool::_lstPackPersistence() { return _state.get().persistence; }

}  // namespace tangent
