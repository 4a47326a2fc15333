/*
 * Exercises HttpClient against a real server on the loopback address. Get only queues a request;
 * transfers advance and callbacks run inside Poll, which the tests call through PollUntil. The
 * server answers on its own threads, and a mutex, a condition variable and two flags let a handler
 * hold its response until another request or TearDown releases it. Cancelling, or destroying the
 * client, finishes a request without Poll and without its callback.
 */
#include "platform/net/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "testkit/testkit.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

// A loopback server on a port the system picks, serving from its own threads. Handlers that
// must hold a response wait on `gate` (bounded, so a failing test cannot hang).
class HttpTest : public ::testing::Test {
 protected:
  // Handlers are registered before the listening thread starts. Binding happens here as well, so
  // the port is known before any test builds a URL.
  void SetUp() override {
    // Sends back the request headers it received, so a test can read from the body what the client
    // really sent.
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("token=" + req.get_header_value("X-Token") + " accept=" + req.get_header_value("Accept") +
                          " agent=" + req.get_header_value("User-Agent"),
                      "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such level", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    server_.Get("/first", [this](const httplib::Request&, httplib::Response& res) {
      // Answers only once /second has arrived: proof that both are in flight together.
      std::unique_lock lock(mutex_);
      // wait_for returns the flag's value, so running out of time gives false and the answer
      // "first alone" instead of a hang.
      bool together = gate_.wait_for(lock, 5s, [&] { return secondArrived_; });
      res.set_content(together ? "first, with second in flight" : "first alone", "text/plain");
    });
    server_.Get("/second", [this](const httplib::Request&, httplib::Response& res) {
      {
        // The lock is released at the end of this block, before notify_all, so the woken handler
        // can take it at once.
        std::lock_guard lock(mutex_);
        secondArrived_ = true;
      }
      gate_.notify_all();
      res.set_content("second", "text/plain");
    });
    server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // Waiting gives up the mutex, so other handlers and TearDown can still set their flags.
      gate_.wait_for(lock, 5s, [&] { return released_; });
      res.set_content("held", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The thread needs a moment before the server reports that it runs; the deadline keeps a
    // failed start from spinning forever.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(server_.is_running());
  }
  // The order matters: close the client, release held handlers, then stop the server and join.
  // Without the release, a handler in /hold could keep the join waiting for up to 5 s.
  void TearDown() override {
    clientOwner_.reset();  // closes its kept-alive connections, so the server's threads end at once
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    gate_.notify_all();
    server_.stop();
    // The thread is never started if binding failed in SetUp, and joining it then would throw.
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Polls until the condition holds, at most about five seconds.
  static bool PollUntil(HttpClient& client, const std::function<bool()>& condition) {
    // 200 rounds of 25 ms make the five seconds. The condition is tested before each poll and once
    // more after the last.
    for (int round = 0; round < 200 && !condition(); ++round) client.Poll(25);
    return condition();
  }

  // Held by pointer so that TearDown can destroy the client while the server still runs. It must
  // be declared before client_, which binds to the object it points to.
  std::unique_ptr<HttpClient> clientOwner_ = std::make_unique<HttpClient>();
  HttpClient& client_ = *clientOwner_;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards secondArrived_ and released_, which handlers and the test thread share.
  std::mutex mutex_;
  std::condition_variable gate_;
  bool secondArrived_ = false;
  bool released_ = false;
};

TEST_F(HttpTest, GetDeliversStatusBodyAndHeadersAndCompletesFromPoll) {
  int calls = 0;
  client_.SetUserAgent("TangentTest/1");
  auto request = client_.Get(Url("/echo"), {{"X-Token", "abc 123"}, {"Accept", "application/json"}}, 5,
                             [&](const HttpRequest& r) {
                               ++calls;
                               // The request is already marked done when its callback runs, so the
                               // callback may read the result.
                               EXPECT_TRUE(r.done());
                             });
  EXPECT_FALSE(request->done());
  EXPECT_EQ(calls, 0) << "never completes inside Get";
  ASSERT_TRUE(PollUntil(client_, [&] { return request->done(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->bodyText(), "token=abc 123 accept=application/json agent=TangentTest/1");
  // The server sent "X-Reply": header names are looked up without regard to case.
  EXPECT_EQ(request->ResponseHeader("x-reply"), "yes");
  EXPECT_EQ(request->ResponseHeader("Content-Type"), "text/plain");
  EXPECT_EQ(request->ResponseHeader("X-Absent"), "");
  EXPECT_EQ(client_.ActiveCount(), 0u);
  // An extra poll after completion, to show that the callback does not run again.
  client_.Poll();
  EXPECT_EQ(calls, 1) << "completes once";
}

TEST_F(HttpTest, RedirectsAreFollowedAndTheFinalResponseIsReported) {
  auto request = client_.Get(Url("/moved"));
  ASSERT_TRUE(PollUntil(client_, [&] { return request->done(); }));
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  // Only /echo sets this header, so it proves that the answer came from the redirect's target.
  EXPECT_EQ(request->ResponseHeader("X-Reply"), "yes");
  EXPECT_EQ(request->ResponseHeader("Location"), "") << "headers of the redirect itself are dropped";
}

TEST_F(HttpTest, ErrorStatusIsAnErrorThatKeepsTheBody) {
  auto request = client_.Get(Url("/missing"));
  ASSERT_TRUE(PollUntil(client_, [&] { return request->done(); }));
  // The transfer itself worked, yet a 404 counts as failure. Status and body stay readable, so a
  // caller can still show the server's message.
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->error(), "HTTP 404");
  EXPECT_EQ(request->status(), 404);
  EXPECT_EQ(request->bodyText(), "no such level");
}

TEST_F(HttpTest, RefusedConnectionAndUnusableUrlsAreErrors) {
  const std::string refusedUrl = testkit::RefusedLoopbackUrl();
  // An empty string would turn the first case below into a second empty-URL case.
  ASSERT_FALSE(refusedUrl.empty());

  struct Case {
    std::string url;
    const char* expectedInError;
  };
  const Case cases[] = {
      {refusedUrl, "connect"},
      {"", "empty URL"},
      {"ftp://127.0.0.1/file", "Unsupported protocol"},
      {"file:///etc/hostname", "Unsupported protocol"},
  };
  for (const Case& c : cases) {
    bool called = false;
    auto request = client_.Get(c.url, {}, 5, [&](const HttpRequest&) { called = true; });
    EXPECT_FALSE(request->done()) << "even a request that cannot start completes from Poll";
    ASSERT_TRUE(PollUntil(client_, [&] { return request->done(); })) << c.url;
    EXPECT_TRUE(called) << c.url;
    EXPECT_FALSE(request->succeeded()) << c.url;
    // Status 0 stands for no HTTP response at all, unlike the 404 above.
    EXPECT_EQ(request->status(), 0) << c.url;
    EXPECT_NE(request->error().find(c.expectedInError), std::string::npos) << c.url << " gave: " << request->error();
  }
}

TEST_F(HttpTest, TwoRequestsRunAtOnce) {
  // A client that ran one request at a time would leave /first waiting its full 5 s and get "first
  // alone".
  auto first = client_.Get(Url("/first"));
  auto second = client_.Get(Url("/second"));
  EXPECT_EQ(client_.ActiveCount(), 2u);
  ASSERT_TRUE(PollUntil(client_, [&] { return first->done() && second->done(); }));
  EXPECT_EQ(first->bodyText(), "first, with second in flight");
  EXPECT_EQ(second->bodyText(), "second");
}

TEST_F(HttpTest, TimeoutEndsAHangingRequest) {
  // The handler holds its answer far longer than 0.2 s, so only the client's own timeout can end
  // this request.
  auto request = client_.Get(Url("/hold"), {}, 0.2);
  ASSERT_TRUE(PollUntil(client_, [&] { return request->done(); }));
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
}

TEST_F(HttpTest, CancelledRequestIsDoneWithoutItsCallbackAndOthersCarryOn) {
  bool heldCalled = false;
  auto held = client_.Get(Url("/hold"), {}, 5, [&](const HttpRequest&) { heldCalled = true; });
  auto other = client_.Get(Url("/echo"));
  // Gives both requests a chance to get under way, so that Cancel acts on a running client.
  client_.Poll();
  held->Cancel();
  // Cancel takes effect at once, with no further Poll.
  EXPECT_TRUE(held->done());
  EXPECT_EQ(held->error(), "cancelled");
  EXPECT_EQ(client_.ActiveCount(), 1u);
  ASSERT_TRUE(PollUntil(client_, [&] { return other->done(); }));
  EXPECT_TRUE(other->succeeded()) << other->error();
  EXPECT_FALSE(heldCalled);
  held->Cancel();  // harmless once done
}

TEST_F(HttpTest, CallbackMayStartTheNextRequestAndDroppedPointersStillComplete) {
  std::string chain;
  // The returned pointer is dropped, so the client itself has to keep the request alive until its
  // callback has run.
  client_.Get(Url("/second"), {}, 5, [&](const HttpRequest& r) {
    chain += std::string(r.bodyText());
    // Called from inside Poll, while the first request is still being completed.
    client_.Get(Url("/echo"), {{"X-Token", "next"}}, 5,
                [&](const HttpRequest& next) { chain += " then " + std::string(next.bodyText()); });
  });
  ASSERT_TRUE(PollUntil(client_, [&] { return chain.find(" then ") != std::string::npos; }));
  // The first 23 characters end just after the echoed token; the accept and agent parts that
  // follow are not checked.
  EXPECT_EQ(chain.substr(0, 23), "second then token=next ");
}

TEST(HttpClientLifetime, DestroyingTheClientCancelsWhatRuns) {
  HttpRequestPtr request;
  bool called = false;
  {
    HttpClient client;
    // Poll is never called, so the request cannot complete normally before the client is destroyed
    // at the end of the block.
    request = client.Get("http://127.0.0.1:9/", {}, 5, [&](const HttpRequest&) { called = true; });
  }
  // The shared pointer outlives the client, and the result must still be readable through it.
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_FALSE(called);
  request->Cancel();  // the client is gone: must be harmless
}

}  // namespace
}  // namespace plat
