#pragma once
// A loopback HTTP server for the download tests (cpp-httplib, on a port the system picks).
//   /file/NAME    answers "body-NAME"; held until Release(NAME) while NAME is in the held set
//   /missing      404
//   /empty        200 with no body
//   /headers      answers the request's X-Ca-Key and X-Ca-Signature headers
// It counts the requests per path and the most that were in flight at once. Holds are bounded
// (five seconds), so a failing test cannot hang.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class LoopbackServer {
 public:
  LoopbackServer() {
    using namespace std::chrono_literals;
    server_.Get(R"(/file/([A-Za-z0-9_.-]+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      {
        std::unique_lock lock(mutex_);
        arrivals_.push_back(name);
        ++counts_[req.path];
        maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
        changed_.notify_all();
        changed_.wait_for(lock, 5s, [&] { return stopping_ || !held_.count(name); });
        --inFlight_;
      }
      res.set_content("body-" + name, "text/plain");
    });
    server_.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    server_.Get("/empty", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.set_content("", "text/plain");
    });
    server_.Get("/headers", [this](const httplib::Request& req, httplib::Response& res) {
      Count(req.path);
      res.set_content("key=" + req.get_header_value("X-Ca-Key") + " signed=" +
                          (req.has_header("X-Ca-Signature") ? "yes" : "no"),
                      "text/plain");
    });
    // One request per connection: the engine's client would otherwise keep connections open
    // past the server's life, and stopping would wait for them to time out.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ > 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Hold(const std::string& name) {
    std::lock_guard lock(mutex_);
    held_.insert(name);
  }
  void Release(const std::string& name) {
    {
      std::lock_guard lock(mutex_);
      held_.erase(name);
    }
    changed_.notify_all();
  }
  std::vector<std::string> arrivals() {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  int count(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }
  int maxInFlight() {
    std::lock_guard lock(mutex_);
    return maxInFlight_;
  }

 private:
  void Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> arrivals_;
  std::map<std::string, int> counts_;
  std::set<std::string> held_;
  int inFlight_ = 0, maxInFlight_ = 0;
  bool stopping_ = false;
};

}  // namespace testkit
