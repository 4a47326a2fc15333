// The browser's HttpClient: the same requests and guarantees as the desktop's, carried by the
// browser's fetch (Emscripten's fetch API). The browser runs the transfers on its own; their
// callbacks only note which ones ended, and Poll completes them, so completion still comes
// from Poll alone. The browser follows redirects and checks TLS itself; a request may carry only
// the headers the page's origin allows (CORS).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/http.h"

namespace plat {
namespace {

// Ids of the fetches that ended since the last Poll. Fetch callbacks run on the main thread,
// between frames, like Poll.
std::vector<std::uintptr_t>& Ended() {
  static std::vector<std::uintptr_t> ids;
  return ids;
}
std::uintptr_t nextId = 1;

// When each running fetch started (emscripten_get_now, ms), keyed by its id. A fetch that got
// no response looks the same to us whether the connection failed or the time ran out: how long
// it ran tells them apart.
std::unordered_map<std::uintptr_t, double>& StartedAt() {
  static std::unordered_map<std::uintptr_t, double> started;
  return started;
}

// What the desktop's libcurl says in the same cases, so callers and logs read alike.
std::string NoResponseError(const emscripten_fetch_t* fetch, double ranMs, const std::string& url) {
  const unsigned long timeoutMs = fetch->__attributes.timeoutMSecs;
  if (timeoutMs > 0 && ranMs + 1 >= static_cast<double>(timeoutMs))
    return "Timeout was reached: no response from " + url + " within " + std::to_string(timeoutMs) + " ms";
  return "Couldn't connect to server: no response from " + url +
         " (the connection failed or was refused, or the browser blocked it: CORS)";
}

void OnEnded(emscripten_fetch_t* fetch) { Ended().push_back(reinterpret_cast<std::uintptr_t>(fetch->userData)); }

HttpHeaders ResponseHeadersOf(emscripten_fetch_t* fetch) {
  HttpHeaders headers;
  std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return headers;
  std::string text(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
  char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
  for (char** p = pairs; p && p[0] && p[1]; p += 2) headers.emplace_back(p[0], p[1]);
  emscripten_fetch_free_unpacked_response_headers(pairs);
  return headers;
}


}  // namespace

HttpRequest::~HttpRequest() {
  requestHeaders_ = nullptr;  // libcurl's list on the desktop; fetch copies the headers when it starts
  if (easy_) emscripten_fetch_close(static_cast<emscripten_fetch_t*>(easy_));
}

// The browser runs the transfers: no libcurl, no transfer set.
HttpClient::HttpClient() {
  multi_ = nullptr;
  loadFailureLogged_ = false;
}

HttpClient::~HttpClient() {
  for (auto* list : {&running_, &startFailures_}) {
    for (auto& request : *list) {
      Detach(*request);
      request->done_ = true;
      request->error_ = "cancelled";
      request->onDone.Clear();
    }
  }
}

HttpRequestPtr HttpClient::Get(std::string url, const HttpHeaders& headers, double timeoutSeconds,
                               std::function<void(const HttpRequest&)> onDone) {
  HttpRequestPtr request(new HttpRequest(std::move(url)));
  if (onDone) request->onDone.Add(std::move(onDone));
  request->owner_ = this;
  auto failToStart = [&](std::string why) {
    request->error_ = std::move(why);
    startFailures_.push_back(request);
    return request;
  };
  const std::string& u = request->url_;
  if (u.empty()) return failToStart("empty URL");
  if (!u.starts_with("http://") && !u.starts_with("https://"))
    return failToStart("Unsupported protocol: only http and https are fetched, not " + u);

  // fetch takes the headers as one null-terminated list of names and values.
  std::vector<const char*> list;
  for (const auto& [name, value] : headers) {
    list.push_back(name.c_str());
    list.push_back(value.c_str());
  }
  list.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &OnEnded;
  attr.onerror = &OnEnded;
  attr.requestHeaders = list.data();
  if (timeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(timeoutSeconds * 1000.0));
  const std::uintptr_t id = nextId++;
  attr.userData = reinterpret_cast<void*>(id);
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, u.c_str());  // copies the headers
  if (!fetch) return failToStart("could not start the transfer");
  request->easy_ = fetch;
  StartedAt()[id] = emscripten_get_now();
  running_.push_back(request);
  return request;
}

void HttpClient::Detach(HttpRequest& request) {
  if (request.easy_) {
    auto* fetch = static_cast<emscripten_fetch_t*>(request.easy_);
    auto id = reinterpret_cast<std::uintptr_t>(fetch->userData);
    emscripten_fetch_close(fetch);  // aborts one still running
    std::erase(Ended(), id);
    StartedAt().erase(id);
    request.easy_ = nullptr;
  }
  request.owner_ = nullptr;
}

void HttpClient::Cancel(HttpRequest& request) {
  auto same = [&](const HttpRequestPtr& p) { return p.get() == &request; };
  HttpRequestPtr keep;  // the request must outlive its removal from our lists
  if (auto it = std::find_if(running_.begin(), running_.end(), same); it != running_.end()) {
    keep = *it;
    running_.erase(it);
  } else if (auto f = std::find_if(startFailures_.begin(), startFailures_.end(), same); f != startFailures_.end()) {
    keep = *f;
    startFailures_.erase(f);
  }
  Detach(request);
  request.done_ = true;
  request.error_ = "cancelled";
  request.onDone.Clear();
}

void HttpClient::Poll(int /*waitMilliseconds: the browser delivers between frames*/) {
  std::vector<HttpRequestPtr> finished = std::move(startFailures_);
  startFailures_.clear();
  for (auto it = running_.begin(); it != running_.end();) {
    auto* fetch = static_cast<emscripten_fetch_t*>((*it)->easy_);
    auto id = reinterpret_cast<std::uintptr_t>(fetch->userData);
    auto ended = std::find(Ended().begin(), Ended().end(), id);
    if (ended == Ended().end()) {
      ++it;
      continue;
    }
    Ended().erase(ended);
    HttpRequest& request = **it;
    request.status_ = fetch->status;
    request.body_.assign(fetch->data, fetch->data + fetch->numBytes);
    request.responseHeaders_ = ResponseHeadersOf(fetch);
    if (fetch->status == 0) request.error_ = NoResponseError(fetch, emscripten_get_now() - StartedAt()[id], request.url_);
    else if (fetch->status >= 400) request.error_ = "HTTP " + std::to_string(fetch->status);
    finished.push_back(*it);
    it = running_.erase(it);
    Detach(request);
  }
  Complete(finished);
}

}  // namespace plat
