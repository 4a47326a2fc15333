/*
 * Downloads URLs through a limited set of reusable loaders and gives each result to the callbacks
 * registered for its URL. AddCallee queues the URL and its callback, Process moves the first
 * waiting URL to a free loader, and the loader's Finish leads to OnLoad, which delivers and calls
 * Process again. That last call keeps the queue moving when no new Load arrives.
 */
#include "game/assets/loader_cluster.h"

#include <algorithm>

#include "platform/routine/routine.h"

namespace tangent {

ClusterLoader::~ClusterLoader() {
  // The routine holds a bare pointer to this loader, so it is stopped first and cannot resume into
  // Finish during the teardown.
  _routine.Stop();
  if (_request) _request->Cancel();
}

void ClusterLoader::Start(const std::string& url) {
  _strUrl = url;
  _routine.Stop();
  if (_request) _request->Cancel();  // done already unless the run is being torn down
  _request.reset();
  _loadFail = false;

  plat::HttpHeaders headers;
  // Headers are asked for only when both hooks are set and the first one says this URL needs them.
  if (_cluster._calleeRequireHeaders && _cluster._calleeUrl2Headers && _cluster._calleeRequireHeaders(url)) {
    for (auto& [name, value] : _cluster._calleeUrl2Headers(url)) headers.emplace_back(name, value);
  }
  plat::Component* ticker = _cluster._loaderTicker.get();
  // Without a ticker no routine can poll the request, so the HTTP client's own callback finishes
  // the load.
  if (!ticker) {
    _request = plat::Http().Get(url, headers, 30, [this](const plat::HttpRequest&) { Finish(); });
    return;
  }
  _request = plat::Http().Get(url, headers);
  _routine = plat::StartRoutine(*ticker, [this, request = _request]() -> plat::Routine {
    auto done = [&request] { return request->done(); };
    co_await plat::WaitUntil{done};
    Finish();
  });
}

void ClusterLoader::Finish() {
  _loadFail = !_request->succeeded();  // the HTTP client has logged why
  _cluster.OnLoad(*this);
}

void LoaderCluster::Init(plat::Component* ticker, calleeUrl2Headers urlToHeaders, calleeRequireHeaders requireHeaders) {
  auto& cluster = inst();
  cluster._loaderTicker = ticker ? ticker->handle() : plat::Handle<plat::Component>();
  cluster._calleeUrl2Headers = std::move(urlToHeaders);
  cluster._calleeRequireHeaders = std::move(requireHeaders);
}

void LoaderCluster::Load(const std::string& url, const calleeBytes& callee) { AddCallee(url, callee); }
void LoaderCluster::Load(const std::string& url, const calleeStrBytes& callee) { AddCallee(url, callee); }

void LoaderCluster::AddCallee(const std::string& url, AnyCallee callee) {
  // With all loaders busy, two Loads of one URL with different callbacks leave one queue entry and
  // two callbacks. Repeating an equal callback adds nothing.
  if (std::find(_lstPenddingUrl.begin(), _lstPenddingUrl.end(), url) == _lstPenddingUrl.end())
    _lstPenddingUrl.push_back(url);
  auto& list = _dictCallee[url];
  const bool present = std::any_of(list.begin(), list.end(), [&](const AnyCallee& c) { return c == callee; });
  if (!present) list.push_back(std::move(callee));
  Process();
}

void LoaderCluster::Process() {
  if (_lstPenddingUrl.empty()) return;
  if (_lstLoader.size() >= static_cast<std::size_t>(MAX_LODER_CNT)) return;
  std::unique_ptr<ClusterLoader> loader;
  if (!_lstLoaderIdle.empty()) {
    loader = std::move(_lstLoaderIdle.front());
    _lstLoaderIdle.erase(_lstLoaderIdle.begin());
  } else {
    loader = std::make_unique<ClusterLoader>(*this);
  }
  ClusterLoader& started = *loader;
  // Listed as running before Start, because OnLoad looks for the loader in this list to make it
  // idle.
  _lstLoader.push_back(std::move(loader));
  // A copy, since the erase below destroys the queued string.
  const std::string url = _lstPenddingUrl.front();
  _lstPenddingUrl.erase(_lstPenddingUrl.begin());
  started.Start(url);
}

void LoaderCluster::OnLoad(ClusterLoader& loader) {
  Bytes bytes;
  std::string text;
  // Body and text are copied out now because a callback may restart this loader, which replaces
  // its request and URL. A failed download and an empty body look the same to callbacks: null
  // bytes and empty text.
  if (!loader._loadFail && !loader._request->body().empty()) {
    bytes = std::make_shared<const std::vector<std::uint8_t>>(loader._request->body());
    text.assign(loader._request->bodyText());
  }
  // Taken out first: a callback may Load this URL again, which starts a new list.
  std::vector<AnyCallee> callees;
  if (auto it = _dictCallee.find(loader._strUrl); it != _dictCallee.end()) {
    callees = std::move(it->second);
    _dictCallee.erase(it);
  }
  // The loader goes idle before the callbacks run, so a Load from one of them finds it free.
  auto running = std::find_if(_lstLoader.begin(), _lstLoader.end(), [&](const auto& l) { return l.get() == &loader; });
  if (running != _lstLoader.end()) {
    _lstLoaderIdle.push_back(std::move(*running));
    _lstLoader.erase(running);
  }
  for (const AnyCallee& callee : callees) {
    if (const auto* withText = std::get_if<calleeStrBytes>(&callee)) (*withText)(text, bytes);
    else std::get<calleeBytes>(callee)(bytes);
  }
  Process();
}

}  // namespace tangent
