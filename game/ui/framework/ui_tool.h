#pragma once
// Loading and unloading the game's UI packages. A package is loaded once per run and then
// shared by every window that uses it; "Preload" and "Home" are loaded for the whole run
// (needDisposeWhenRestart false) and RemoveAllPackage keeps them, every other package goes
// when the preload window drops stale packages.
//
// A package is not loaded, loading (only a bundle-mode load can stay so past the call), or
// loaded. Callbacks passed while a load is under way wait for it, each callback once. A load
// that fails (a missing or broken file: the kit's error names the path) ends the loading
// state: its waiting callbacks still run, so nothing waits for ever, the package stays not
// loaded (IsLoaded tells), and the next LoadUIPackage of the name tries again.
//
// The bundle hooks are for builds that ship packages in asset bundles; this game installs
// none, so every package comes from the application's resources. State belongs to the engine
// run. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/callee.h"

namespace tangent {

class AssetBundle;

class UITool {
 public:
  using OnComplete = Callback<void()>;
  using calleeUseBandle = std::function<bool(const std::string& packageName)>;
  using calleeLoadBandle =
      std::function<void(const std::string& packageName, std::function<void(const AssetBundlePtr&, const std::string&)>)>;

  // The resource folder of package files ("UI/").
  static std::string& UI_DIR();

  static void LoadUIPackage(const std::string& packageName, const OnComplete& onComplete, bool needDisposeWhenRestart,
                            const std::string& dirOffset);
  static void LoadUIPackage(const std::string& packageName, bool needDisposeWhenRestart);
  static void RemoveAllPackage();
  static void RemovePackage(const std::string& packageName);
  static void Init4ABMode(calleeUseBandle useBandle, calleeLoadBandle loadBandle);
  // Completes a bundle-mode load: the description "<packName>_fui" from the bundle (an empty
  // name means the bundle's own).
  static void OnPackBandleLoaded(const AssetBundlePtr& ab, const std::string& packName);

  static bool IsLoaded(const std::string& packageName);
  static bool IsLoading(const std::string& packageName);
  static const std::vector<std::string>& _lstPackAdded();
  static const std::vector<std::string>& _lstPackPersistence();
};

}  // namespace tangent
