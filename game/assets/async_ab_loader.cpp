#include "game/assets/async_ab_loader.h"

#include <future>

#include "game/assets/asset_bundle.h"
#include "game/assets/loader_cluster.h"
#include "game/assets/tessel_asset_util.h"
#include "game/core/per_run.h"
#include "platform/routine/routine.h"

namespace tangent {

namespace {
// The running loaders by path; per run, so a load cut off by the end of a run is forgotten.
PerRun<std::map<std::string, std::shared_ptr<AsyncABLoader>>> _dictLoaders;
}  // namespace

void AsyncABLoader::Load(const std::string& path, const OnLoaded& onLoaded, bool foceSync) {
  auto& loaders = _dictLoaders.get();
  if (auto it = loaders.find(path); it != loaders.end()) {
    it->second->_calleeComplete.Add(onLoaded);
    return;
  }
  auto loader = std::make_shared<AsyncABLoader>();
  loader->_pathAB = path;
  loader->_foce2Sync = foceSync;
  loader->_calleeComplete.Add(onLoaded);
  loaders[path] = loader;
  loader->Start();
}

std::size_t AsyncABLoader::RunningCount() { return _dictLoaders.get().size(); }

void AsyncABLoader::Start() {
  _state = 1;
  // The map keeps this loader alive until Complete removes it.
  TesselAssetUtil::FetchRawBytesInStreamAsync(_pathAB, [this](const std::string&, const Bytes& bytes) { OnBytes(bytes); });
}

void AsyncABLoader::OnBytes(const Bytes& bytes) {
  _state = 2;
  if (!bytes) return Complete(nullptr);  // "Fail 2 load" is logged already
  plat::Component* ticker = LoaderCluster::inst().ticker();
  if (_foce2Sync || !ticker) return Complete(AssetBundle::LoadFromMemory(*bytes, _pathAB));
  std::shared_future<AssetBundlePtr> building = AssetBundle::LoadFromMemoryAsync(bytes, _pathAB);
  _routine = plat::StartRoutine(*ticker, [this, building]() -> plat::Routine {
    auto ready = [&building] { return building.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    // Delivered on a later frame even when the worker is already done, so a caller never hears
    // back from inside its own Load, however fast the machine.
    co_await plat::NextFrame{};
    co_await plat::WaitUntil{ready};
    _state = 3;
    Complete(building.get());
  });
}

void AsyncABLoader::Complete(const AssetBundlePtr& bundle) {
  auto& loaders = _dictLoaders.get();
  auto it = loaders.find(_pathAB);
  std::shared_ptr<AsyncABLoader> self = it != loaders.end() ? it->second : nullptr;  // alive to the end of this call
  if (it != loaders.end()) loaders.erase(it);
  calleeStrAB2Void callees = std::move(_calleeComplete);
  _calleeComplete.Clear();
  callees(_pathAB, bundle);
}

}  // namespace tangent
