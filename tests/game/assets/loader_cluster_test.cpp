// The download cluster against a real HTTP server on loopback: two at a time in call order, one
// request and one shared result per URL, null for failures, and frames that never wait.
#include "game/assets/loader_cluster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "game/assets/cluster_fixture.h"
#include "game/assets/loopback_server.h"
#include "game/core/global_def.h"
#include "game/services/aliyun_util.h"
#include "platform/app/time.h"
#include "platform/net/http.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

std::string Text(const Bytes& bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : "<null>"; }

class LoaderClusterTest : public testkit::ClusterEngineTest {
 protected:
  testkit::LoopbackServer server;
};

TEST_F(LoaderClusterTest, FiveUrlsRunTwoAtATimeInTheOrderOfTheCalls) {
  ASSERT_TRUE(server.running());
  std::vector<std::string> delivered;
  const std::vector<std::string> names{"a", "b", "c", "d", "e"};
  for (const auto& n : names) server.Hold(n);
  for (const auto& n : names)
    LoaderCluster::inst().Load(server.Url("/file/" + n), calleeBytes([&delivered](const Bytes& b) { delivered.push_back(Text(b)); }));
  EXPECT_EQ(LoaderCluster::inst().runningCount(), 2u);
  EXPECT_EQ(LoaderCluster::inst().pendingCount(), 3u);
  ASSERT_TRUE(Until([&] { return server.arrivals().size() == 2; }));
  Frames(5);
  auto firstTwo = server.arrivals();
  std::sort(firstTwo.begin(), firstTwo.end());  // the two run together: either may reach the server first
  EXPECT_EQ(firstTwo, (std::vector<std::string>{"a", "b"})) << "the third waits for a free loader";

  for (const auto& n : names) {
    server.Release(n);
    const std::size_t done = static_cast<std::size_t>(&n - &names[0] + 1);
    ASSERT_TRUE(Until([&] { return delivered.size() == done; })) << n;
    // The freed loader takes the next queued URL; its request must reach the server before the
    // next release frees the other loader, or two requests race there and arrive in either order.
    ASSERT_TRUE(Until([&] { return server.arrivals().size() == std::min(names.size(), done + 2); })) << n;
  }
  EXPECT_EQ(delivered, (std::vector<std::string>{"body-a", "body-b", "body-c", "body-d", "body-e"}));
  const auto arrivals = server.arrivals();
  ASSERT_EQ(arrivals.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(arrivals.begin() + 2, arrivals.end()), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(server.maxInFlight(), 2);
  EXPECT_EQ(LoaderCluster::inst().runningCount(), 0u);
  EXPECT_EQ(LoaderCluster::inst().idleCount(), 2u) << "two loaders made, both kept for reuse";
}

TEST_F(LoaderClusterTest, OneUrlAskedTwiceMakesOneRequestAndEveryCallbackGetsTheBytesInOrder) {
  // Both loaders busy, so the shared URL waits in the queue while it is asked for again.
  for (const char* busy : {"busy1", "busy2"}) {
    server.Hold(busy);
    LoaderCluster::inst().Load(server.Url(std::string("/file/") + busy), calleeBytes([](const Bytes&) {}));
  }
  std::vector<std::string> calls;
  calleeBytes first([&calls](const Bytes& b) { calls.push_back("first " + Text(b)); });
  calleeStrBytes second([&calls](const std::string& text, const Bytes& b) { calls.push_back("second " + text + " " + Text(b)); });
  const std::string url = server.Url("/file/shared");
  LoaderCluster::inst().Load(url, first);
  LoaderCluster::inst().Load(url, second);
  LoaderCluster::inst().Load(url, first);  // the same callback again is called once
  EXPECT_EQ(LoaderCluster::inst().pendingCount(), 1u);
  server.Release("busy1");
  server.Release("busy2");
  ASSERT_TRUE(Until([&] { return calls.size() == 2; }));
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first body-shared", "second body-shared body-shared"}));
  EXPECT_EQ(server.count("/file/shared"), 1);
}

TEST_F(LoaderClusterTest, FailureGivesNullToEveryWaitingCallbackAndTheEmptyTextToTextCallbacks) {
  struct Case {
    const char* path;
  } cases[] = {{"/missing"}, {"/empty"}};
  for (const Case& c : cases) {
    int nulls = 0;
    std::string text = "unset";
    LoaderCluster::inst().Load(server.Url(c.path), calleeBytes([&nulls](const Bytes& b) { nulls += b ? 0 : 1; }));
    LoaderCluster::inst().Load(server.Url(c.path), calleeStrBytes([&](const std::string& t, const Bytes& b) {
                                 text = t;
                                 nulls += b ? 0 : 1;
                               }));
    ASSERT_TRUE(Until([&] { return nulls == 2; })) << c.path;
    EXPECT_EQ(text, "") << c.path;
  }
  // Nothing listens and no server answers on port 9 of loopback: a transfer error, not a status.
  Bytes got = std::make_shared<const std::vector<std::uint8_t>>();
  bool called = false;
  LoaderCluster::inst().Load("http://127.0.0.1:9/none", calleeBytes([&](const Bytes& b) {
                               got = b;
                               called = true;
                             }));
  ASSERT_TRUE(Until([&] { return called; }));
  EXPECT_EQ(got, nullptr);
}

TEST_F(LoaderClusterTest, SlowServerDoesNotBlockTheFrame) {
  server.Hold("slow");
  bool done = false;
  LoaderCluster::inst().Load(server.Url("/file/slow"), calleeBytes([&done](const Bytes&) { done = true; }));
  ASSERT_TRUE(Until([&] { return !server.arrivals().empty(); }));
  const int before = plat::Time::frameCount();
  Frames(30);  // would hang here if a frame waited for the transfer
  EXPECT_EQ(plat::Time::frameCount(), before + 30);
  EXPECT_FALSE(done);
  server.Release("slow");
  EXPECT_TRUE(Until([&] { return done; }));
}

TEST_F(LoaderClusterTest, UrlLoadedAgainWhileDownloadingIsQueuedAgainAndTheSecondDownloadFindsNoCallbacks) {
  server.Hold("again");
  int firstCalls = 0, secondCalls = 0;
  const std::string url = server.Url("/file/again");
  LoaderCluster::inst().Load(url, calleeBytes([&](const Bytes&) { ++firstCalls; }));
  ASSERT_TRUE(Until([&] { return server.count("/file/again") == 1; }));
  LoaderCluster::inst().Load(url, calleeBytes([&](const Bytes&) { ++secondCalls; }));
  EXPECT_EQ(LoaderCluster::inst().runningCount(), 2u) << "the same URL runs again on the second loader";
  server.Release("again");
  ASSERT_TRUE(Until([&] { return server.count("/file/again") == 2 && LoaderCluster::inst().runningCount() == 0; }));
  Frames(3);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1) << "the first download served both; the second delivered to nobody";
}

TEST_F(LoaderClusterTest, SignedHeadersGoOnlyToUrlsThatNeedThem) {
  testkit::WritableFolder dir;
  GlobalDef::useAliyun = true;
  ASSERT_TRUE(AliyunUtil::SetCredentials({"20230117", "0123456789abcdef0123456789abcdef"}));
  // The test server stands for the gateway: its URLs count as below the API root.
  LoaderCluster::Init(&scene().CreateObject("Ticker").AddComponent<Ticker>(), [](const std::string& url) { return AliyunUtil::Url2Headers(url); },
                      [](const std::string& url) { return url.find("/headers?") != std::string::npos; });
  std::string signedText, plainText;
  LoaderCluster::inst().Load(server.Url("/headers?b=2&a=1"), calleeStrBytes([&](const std::string& t, const Bytes&) { signedText = t; }));
  LoaderCluster::inst().Load(server.Url("/headers"), calleeStrBytes([&](const std::string& t, const Bytes&) { plainText = t; }));
  EXPECT_TRUE(Until([&] { return !signedText.empty() && !plainText.empty(); }));
  EXPECT_EQ(signedText, "key=20230117 signed=yes");
  EXPECT_EQ(plainText, "key= signed=no");
}

}  // namespace
}  // namespace tangent

namespace tangent {
namespace {

TEST_F(LoaderClusterTest, WithoutATickerTheRequestsOwnCompletionDeliversAndLoadersAreReused) {
  LoaderCluster::Init(nullptr, nullptr, nullptr);
  std::vector<std::string> delivered;
  for (const char* n : {"p", "q", "r"}) {
    // Each delivery asks for one more URL from inside the callback, on the loader just freed.
    LoaderCluster::inst().Load(server.Url(std::string("/file/") + n), calleeBytes([this, &delivered, n](const Bytes& b) {
                                 delivered.push_back(Text(b));
                                 if (std::string(n) == "p")
                                   LoaderCluster::inst().Load(server.Url("/file/s"), calleeBytes([&delivered](const Bytes& s) {
                                                                delivered.push_back(Text(s));
                                                              }));
                               }));
  }
  ASSERT_TRUE(Until([&] { return delivered.size() == 4; }));
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(delivered, (std::vector<std::string>{"body-p", "body-q", "body-r", "body-s"}));
  EXPECT_EQ(LoaderCluster::inst().idleCount(), 2u);
  EXPECT_LE(server.maxInFlight(), 2);
}

}  // namespace
}  // namespace tangent
