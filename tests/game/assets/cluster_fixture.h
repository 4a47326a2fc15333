#pragma once
// A headless engine whose download cluster ticks on a component of the scene, and a wait that
// runs frames (each polls the HTTP client) until a condition holds, for at most ten seconds.
#include <chrono>
#include <functional>

#include "game/assets/loader_cluster.h"
#include "platform/net/http.h"
#include "testkit/testkit.h"

namespace testkit {

class ClusterEngineTest : public EngineTest {
 protected:
  struct Ticker : plat::Component {};

  ClusterEngineTest() { tangent::LoaderCluster::Init(&scene().CreateObject("Preload").AddComponent<Ticker>(), nullptr, nullptr); }

  bool Until(const std::function<bool()>& condition) {
    // Bounded by time, not frames: a frame is quick, and a busy machine may be slow to run the
    // server's or the worker's thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      plat::Http().Poll(10);  // waits for network activity, at most 10 ms
    }
    return condition();
  }
};

}  // namespace testkit
