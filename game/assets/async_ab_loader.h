#pragma once
// Asset bundles built from packaged files, one load per path however many ask for it:
//
//   AsyncABLoader::Load("bundles/level1.zip", [](const std::string& path, const AssetBundlePtr& b) { ... });
//
// A second Load of a path whose load is running only adds its callback. The file's bytes are
// read first (state 1 → 2); with foceSync the bundle is built from them at once, otherwise on
// a worker thread, and the loader goes on on the first frame after it is ready (state 3). Every
// callback then gets (path, bundle) in the order added, and the path is free to load again.
// Bytes that are missing or make no bundle deliver null, with the reason logged.
//
// The asynchronous build is awaited by a routine on the download cluster's ticker; without
// one the build is done at once, as with foceSync.
#include <map>
#include <memory>
#include <string>

#include "game/core/callee.h"
#include "platform/routine/routine_runner.h"

namespace tangent {

class AsyncABLoader {
 public:
  using OnLoaded = std::function<void(const std::string& path, const AssetBundlePtr& bundle)>;

  static void Load(const std::string& path, const OnLoaded& onLoaded, bool foceSync = false);
  // Loads now running (tests).
  static std::size_t RunningCount();

  std::string _pathAB;
  calleeStrAB2Void _calleeComplete;
  bool _foce2Sync = false;
  int _state = 0;  // 1 reading bytes, 2 bytes arrived, 3 bundle created

 private:
  void Start();
  void OnBytes(const Bytes& bytes);
  void Complete(const AssetBundlePtr& bundle);
  plat::RoutineHandle _routine;
};

}  // namespace tangent
