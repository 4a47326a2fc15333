/*
 * Runs HTTP GET requests on libcurl's multi interface. Get sets up a transfer and puts the request
 * in running_, or in startFailures_ when it cannot begin. Poll moves the transfers along, records
 * their results and hands both kinds of finished request to Complete, so it must be called
 * repeatedly while requests are pending.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/log.h"
#include "platform/net/curl_library.h"

namespace plat {
namespace {

// libcurl once it is loaded (the first request loads it); null when it cannot be.
const CurlLibrary* Curl() {
  std::string why;
  return CurlLibrary::Get(why);
}

// The result points into the caller's buffer, so it has to be copied before that memory goes away,
// as OnHeaderLine does.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// A body can arrive in several pieces, so each is appended. Returning any other count than the one
// received would make libcurl abort the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::vector<std::uint8_t>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

// libcurl passes one whole header line per call. "Content-Type: text/html" splits at the first
// colon into "Content-Type" and "text/html"; the blank line that ends the headers has no colon and
// adds nothing.
std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
  auto* headers = static_cast<HttpHeaders*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers->clear();  // a new response begins (after a redirect or a 100 Continue)
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    headers->emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return size * count;
}

}  // namespace

HttpRequest::~HttpRequest() {
  // Either exists only once libcurl was loaded.
  if (easy_) Curl()->easy_cleanup(easy_);
  // Freed after the handle, because libcurl does not copy the list and the handle refers to it.
  if (requestHeaders_) Curl()->slist_free_all(requestHeaders_);
}

HttpClient::HttpClient() = default;

// Makes the transfer set on first use and reuses it afterwards. A failure is logged once, but
// `why` is filled in every time so that each request carries its reason.
const CurlLibrary* HttpClient::Started(std::string& why) {
  const CurlLibrary* curl = CurlLibrary::Get(why);
  if (!curl) {
    if (!loadFailureLogged_) Log::Error("@Http " + why + "; every request will fail");
    loadFailureLogged_ = true;
    return nullptr;
  }
  if (!multi_) multi_ = curl->multi_init();
  if (!multi_) {
    why = "HTTP client unavailable";
    if (!loadFailureLogged_) Log::Error("@Http libcurl could not create a transfer set; every request will fail");
    loadFailureLogged_ = true;
    return nullptr;
  }
  return curl;
}

// A request can outlive the client if someone else holds it, so each one is detached, marked
// cancelled and stripped of its callbacks. The transfers must leave multi_ before it is cleaned
// up.
HttpClient::~HttpClient() {
  for (auto* list : {&running_, &startFailures_}) {
    for (auto& request : *list) {
      Detach(*request);
      request->done_ = true;
      request->error_ = "cancelled";
      request->onDone.Clear();
    }
  }
  if (multi_) Curl()->multi_cleanup(multi_);
}

HttpRequestPtr HttpClient::Get(std::string url, const HttpHeaders& headers, double timeoutSeconds,
                               std::function<void(const HttpRequest&)> onDone) {
  HttpRequestPtr request(new HttpRequest(std::move(url)));
  if (onDone) request->onDone.Add(std::move(onDone));
  request->owner_ = this;

  // The caller gets a request even on failure: its error is set at once, and it waits in
  // startFailures_ for the next Poll.
  auto failToStart = [&](std::string why) {
    request->error_ = std::move(why);
    startFailures_.push_back(request);
    return request;
  };
  if (request->url_.empty()) return failToStart("empty URL");
  std::string why;
  const CurlLibrary* curl = Started(why);
  if (!curl) return failToStart(why);
  const auto setopt = curl->easy_setopt;
  CURL* easy = curl->easy_init();
  if (!easy) return failToStart("could not create a transfer");
  // From here the request owns the handle, so the early returns below need not free it.
  request->easy_ = easy;

  // Sized before libcurl is given its address; resizing it during the transfer could leave libcurl
  // writing to freed memory.
  request->curlError_.assign(CURL_ERROR_SIZE, '\0');
  setopt(easy, CURLOPT_URL, request->url_.c_str());
  setopt(easy, CURLOPT_HTTPGET, 1L);
  setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  setopt(easy, CURLOPT_MAXREDIRS, 10L);
  setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a game
  setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression libcurl can undo
  setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
  // Rounded up so that 0.0004 seconds becomes 1 ms and not 0, which libcurl takes as no limit.
  // Zero or a negative value sets no limit.
  if (timeoutSeconds > 0)
    setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeoutSeconds * 1000.0)));
  setopt(easy, CURLOPT_ERRORBUFFER, request->curlError_.data());
  setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  setopt(easy, CURLOPT_WRITEDATA, &request->body_);
  setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  setopt(easy, CURLOPT_HEADERDATA, &request->responseHeaders_);
  // Lets Poll get from a finished handle back to its request.
  setopt(easy, CURLOPT_PRIVATE, request.get());

  for (const auto& [name, value] : headers) {
    // "Name;" is libcurl's way to send a header with an empty value; "Name:" would remove it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure the append returns null and leaves the old list intact, so the result is checked
    // before it replaces the pointer that owns the list.
    curl_slist* grown = curl->slist_append(request->requestHeaders_, line.c_str());
    if (!grown) return failToStart("out of memory for request headers");
    request->requestHeaders_ = grown;
  }
  if (request->requestHeaders_) setopt(easy, CURLOPT_HTTPHEADER, request->requestHeaders_);

  if (curl->multi_add_handle(multi_, easy) != CURLM_OK) return failToStart("could not start the transfer");
  running_.push_back(request);
  return request;
}

// libcurl wants a handle out of the transfer set before it is cleaned up. Nulling the pointers
// makes a second call harmless and keeps the destructor from freeing them again.
void HttpClient::Detach(HttpRequest& request) {
  if (request.easy_) {
    Curl()->multi_remove_handle(multi_, request.easy_);
    Curl()->easy_cleanup(request.easy_);
    request.easy_ = nullptr;
  }
  if (request.requestHeaders_) {
    Curl()->slist_free_all(request.requestHeaders_);
    request.requestHeaders_ = nullptr;
  }
  request.owner_ = nullptr;
}

// Takes effect at once: the request leaves its list, so Poll no longer finds it there, and its
// callbacks are dropped without being called.
void HttpClient::Cancel(HttpRequest& request) {
  auto same = [&](const HttpRequestPtr& p) { return p.get() == &request; };
  auto it = std::find_if(running_.begin(), running_.end(), same);
  HttpRequestPtr keep;  // the request must outlive its removal from our lists
  if (it != running_.end()) {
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

void HttpClient::Poll(int waitMilliseconds) {
  if (!multi_ && startFailures_.empty()) return;
  const CurlLibrary* curl = multi_ ? Curl() : nullptr;  // a transfer set exists only once libcurl is loaded
  if (curl && !running_.empty()) {
    // Returns early when a transfer has activity, so the wait is an upper bound.
    if (waitMilliseconds > 0) curl->multi_poll(multi_, nullptr, 0, waitMilliseconds, nullptr);
    int stillRunning = 0;
    curl->multi_perform(multi_, &stillRunning);
  }

  std::vector<HttpRequestPtr> finished = std::move(startFailures_);
  startFailures_.clear();
  int queued = 0;
  while (CURLMsg* message = curl ? curl->multi_info_read(multi_, &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest* request = nullptr;
    curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    auto it = std::find_if(running_.begin(), running_.end(), [&](const HttpRequestPtr& p) { return p.get() == request; });
    if (it == running_.end()) continue;
    // Read before Detach, since the message does not survive the handle's removal.
    CURLcode result = message->data.result;
    long status = 0;
    curl->easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    request->status_ = status;
    // libcurl counts a 404 as a successful transfer, so statuses from 400 up are turned into
    // errors here, as "HTTP 404".
    if (result != CURLE_OK) {
      std::string detail = request->curlError_.c_str();
      request->error_ = curl->easy_strerror(result);
      if (!detail.empty()) request->error_ += ": " + detail;
    } else if (status >= 400) {
      request->error_ = "HTTP " + std::to_string(status);
    }
    // This reference is taken before the erase, which could otherwise destroy the request while
    // Detach still needs it.
    finished.push_back(*it);
    running_.erase(it);
    Detach(*request);
  }

  Complete(finished);
}

}  // namespace plat
