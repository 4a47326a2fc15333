#pragma once
// HTTP GET requests on libcurl's multi interface (loaded at the first request, see
// curl_library.h), driven from the main thread: the HTTP module
// calls Poll() once a frame, which moves every transfer on without blocking and runs the
// completion callbacks of the requests that finished. We start no thread of our own (libcurl
// may resolve host names on a helper thread of its own).
//
//   auto request = plat::Http().Get(url, {{"Accept", "application/json"}});
//   request->onDone.Add([](const plat::HttpRequest& r) { if (r.succeeded()) Use(r.body()); });
//
// Guarantees:
// - Completion is only ever reported from Poll, never from inside Get, so a callback added
//   right after Get is always in time; each request completes exactly once.
// - A request is an error when the transfer failed (no connection, timeout, TLS failure...) or
//   the server answered with a status of 400 or more; error() says which.
// - TLS peers and host names are verified; redirects are followed (at most 10), only over
//   http and https.
// - The client keeps running requests alive: dropping the returned pointer does not stop one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/delegate.h"

struct curl_slist;

namespace plat {
struct CurlLibrary;
}

namespace plat {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpClient;

class HttpRequest {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // Empty while running and after success; otherwise what went wrong, e.g. "HTTP 404",
  // "Couldn't connect to server: Failed to connect to 127.0.0.1 port 9 ...", "cancelled".
  const std::string& error() const { return error_; }
  // The response's status code; 0 while running or when no response arrived.
  long status() const { return status_; }
  // The response body, also on an error status (servers explain themselves there).
  const std::vector<std::uint8_t>& body() const { return body_; }
  std::string_view bodyText() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }
  // Headers of the final response (after redirects), in the order received.
  const HttpHeaders& responseHeaders() const { return responseHeaders_; }
  // The first response header of this name, compared without regard to case; empty if absent.
  std::string_view ResponseHeader(std::string_view name) const;

  // Stops the transfer. The request becomes done with the error "cancelled" and onDone is not
  // run. Does nothing once the request is done.
  void Cancel();

  // Run once, from HttpClient::Poll, when the request is done; cleared afterwards, so a
  // listener may hold the request's own pointer without keeping it alive for ever.
  Delegate<void(const HttpRequest&)> onDone;

 private:
  friend class HttpClient;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  std::string url_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::vector<std::uint8_t> body_;
  HttpHeaders responseHeaders_;

  HttpClient* owner_ = nullptr;  // while the transfer runs
  void* easy_ = nullptr;         // CURL*
  curl_slist* requestHeaders_ = nullptr;
  std::string curlError_;        // libcurl's detailed message buffer
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
 public:
  HttpClient();
  // Cancels whatever is still running, as HttpRequest::Cancel does.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. timeoutSeconds bounds the whole transfer (0 or less: no limit). A request
  // that cannot even start (empty or unsupported URL) still completes, with its error, at the
  // next Poll.
  HttpRequestPtr Get(std::string url, const HttpHeaders& headers = {}, double timeoutSeconds = 30,
                     std::function<void(const HttpRequest&)> onDone = {});

  // Moves every transfer on and completes the finished ones. With waitMilliseconds > 0 it
  // first waits up to that long for network activity (for tests and tools; the frame loop
  // passes 0).
  void Poll(int waitMilliseconds = 0);

  // Requests started and not yet completed.
  std::size_t ActiveCount() const { return running_.size() + startFailures_.size(); }

  void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

 private:
  friend class HttpRequest;
  void Cancel(HttpRequest& request);
  void Detach(HttpRequest& request);  // removes the transfer from libcurl and frees it
  // Marks the finished requests done, logs their errors, then runs their callbacks: after the
  // bookkeeping, so a callback may start or cancel other requests.
  static void Complete(const std::vector<HttpRequestPtr>& finished);
  // libcurl with this client's transfer set, made at the first request; null with `why`.
  const CurlLibrary* Started(std::string& why);

  void* multi_ = nullptr;  // CURLM*, made at the first request
  bool loadFailureLogged_ = false;
  std::vector<HttpRequestPtr> running_;
  std::vector<HttpRequestPtr> startFailures_;
  std::string userAgent_ = "Tangent";
};

// The running engine's client (the application adds an HttpModule); its Poll runs once a frame.
HttpClient& Http();

}  // namespace plat
