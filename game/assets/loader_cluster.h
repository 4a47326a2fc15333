#pragma once
// Every download of the game, at most two at a time, one shared result per URL.
//
//   LoaderCluster::Init(preloadComponent, nullptr, nullptr);          // once, at start-up
//   LoaderCluster::inst().Load(url, calleeBytes([](const Bytes& b) { ... }));
//
// Load queues the URL unless it is already waiting and adds the callback to the URL's list
// unless it is already there (callbacks compare by identity). Two loaders run at most; each one
// that finishes delivers to every callback the URL has by then, in the order they were added,
// becomes idle and starts the next waiting URL, so the queue drains two at a time in the order
// of the calls. A failed or empty download delivers null (and the empty text). Nothing is
// retried.
//
// The loaders' routines run on the ticker component handed to Init; results come back on the
// main thread in the frame the HTTP client finishes a transfer, and no frame waits for one.
// Without a live ticker the request's own completion delivers instead.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/core/callee.h"
#include "game/core/singleton_base.h"
#include "platform/core/handle.h"
#include "platform/net/http.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/component.h"

namespace tangent {

using calleeBytes = Callback<void(const Bytes&)>;
using calleeStrBytes = Callback<void(const std::string&, const Bytes&)>;
using calleeUrl2Headers = std::function<std::map<std::string, std::string>(const std::string& url)>;
using calleeRequireHeaders = std::function<bool(const std::string& url)>;

class LoaderCluster;

// One download at a time; reused for the next URL once idle.
class ClusterLoader {
 public:
  explicit ClusterLoader(LoaderCluster& cluster) : _cluster(cluster) {}
  ~ClusterLoader();
  ClusterLoader(const ClusterLoader&) = delete;
  ClusterLoader& operator=(const ClusterLoader&) = delete;

  void Start(const std::string& url);

  std::string _strUrl;
  plat::HttpRequestPtr _request;
  bool _loadFail = false;

 private:
  void Finish();
  LoaderCluster& _cluster;
  plat::RoutineHandle _routine;
};

class LoaderCluster : public SingletonBase<LoaderCluster> {
 public:
  static constexpr int MAX_LODER_CNT = 2;

  // Either header callback may be empty; then every request is a plain GET.
  static void Init(plat::Component* ticker, calleeUrl2Headers urlToHeaders, calleeRequireHeaders requireHeaders);

  void Load(const std::string& url, const calleeBytes& callee);
  void Load(const std::string& url, const calleeStrBytes& callee);

  // The component the download routines run on; null before Init or once it is gone.
  plat::Component* ticker() const { return _loaderTicker.get(); }
  // For tests and the state dump.
  std::size_t runningCount() const { return _lstLoader.size(); }
  std::size_t idleCount() const { return _lstLoaderIdle.size(); }
  std::size_t pendingCount() const { return _lstPenddingUrl.size(); }

 private:
  friend class SingletonBase<LoaderCluster>;
  friend class ClusterLoader;
  LoaderCluster() = default;

  using AnyCallee = std::variant<calleeBytes, calleeStrBytes>;
  void AddCallee(const std::string& url, AnyCallee callee);
  void Process();
  void OnLoad(ClusterLoader& loader);

  std::map<std::string, std::vector<AnyCallee>> _dictCallee;
  std::vector<std::string> _lstPenddingUrl;
  std::vector<std::unique_ptr<ClusterLoader>> _lstLoader;
  std::vector<std::unique_ptr<ClusterLoader>> _lstLoaderIdle;

  // Set by Init; per run like the cluster itself.
  plat::Handle<plat::Component> _loaderTicker;
  calleeUrl2Headers _calleeUrl2Headers;
  calleeRequireHeaders _calleeRequireHeaders;
};

}  // namespace tangent
