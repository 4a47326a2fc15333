#include "tools/level_checker/level_checker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <memory>
#include <queue>
#include <set>

#include "game/gameplay/ball.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"
#include "platform/tween/tweens.h"

namespace tangent::checker {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kFlightFrames = 660;  // a little over the 10 s a free flight may last
const plat::Vec2 kTapAt{640, 360};

// A run of the game's scene on the virtual clock.
struct Run {
  std::unique_ptr<plat::Engine> engine;
  Fight* fight = nullptr;

  bool Start(const Options& o, std::string& why) {
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.startLevel = o.level;
    c.resourceOverlay = o.overlayDir;
    c.scene.clear();
    engine = std::make_unique<plat::Engine>(c);
    if (!engine->ok() || !plat::AddStandardModules(*engine, &why)) {
      if (why.empty()) why = engine->error();
      return false;
    }
    RegisterScenes();
    engine->LoadScene("GameScen");
    Step(2);
    fight = Fight::Instance();
    if (!fight || !fight->ball || fight->_circleList.empty()) {
      why = "the map built no ball or no circle";
      return false;
    }
    return true;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  void Tap() {
    engine->input().PointerDown(kTapAt);
    engine->input().PointerUp(kTapAt);
  }
  int frame() const { return engine->time().frameCount; }
};

enum class Outcome { Lost, Stayed, Captured, Passed };
struct Trial {
  Outcome outcome = Outcome::Lost;
  int circle = -1;  // index in the sorted circle list, when captured
};

int IndexOf(Fight& f, Circle* c) {
  auto it = std::find(f._circleList.begin(), f._circleList.end(), c);
  return it == f._circleList.end() ? -1 : static_cast<int>(it - f._circleList.begin());
}

// Puts the ball on circle `from`'s orbit one frame before `angle`, lets the frame run, taps,
// and follows the flight to its end.
Trial TryRelease(Run& run, int from, float angle) {
  Fight& f = *run.fight;
  Ball& ball = *f.ball;
  Circle& c = *f._circleList[static_cast<std::size_t>(from)];
  plat::Tweens::KillAll();
  f.isPlaying = true;
  f._isready = true;
  if (f._endLine) f._endLine->SetActive(true);
  ball.curLife = 3;
  // A lost life switched the ball off: let it come back on (its body made again) first.
  ball.PlaceOnOrbit(c, angle);
  run.Step();
  // One frame of orbit runs before the tap is taken, as it would between a player's frames:
  // start one frame's turn early so the release happens at `angle`.
  const float turn = ball.omigaW() * (1.0f / 60.0f) / Ball::_STANDAR_TIME_DT;
  ball.PlaceOnOrbit(c, angle - turn);
  const int passes = f.passCount;
  run.Step();
  run.Tap();
  run.Step();
  Trial t;
  for (int i = 0; i < kFlightFrames; ++i) {
    if (f.passCount > passes) return {Outcome::Passed, -1};
    if (ball.curLife < 3) return {Outcome::Lost, -1};
    if (ball.isHit) {
      int at = IndexOf(f, ball.curHitCircle());
      return at == from ? Trial{Outcome::Stayed, from} : Trial{Outcome::Captured, at};
    }
    run.Step();
  }
  return t;
}

struct Edge {
  int to = -1;       // circle index; -2 for the end line
  float center = 0;  // middle of the widest run of angles leading there
  int run = 0;       // samples in that run
};

// The widest cyclic run of samples with the same outcome key, per key.
std::map<int, Edge> Windows(const std::vector<int>& keys, int samples) {
  std::map<int, Edge> best;
  for (int s = 0; s < samples; ++s) {
    int k = keys[static_cast<std::size_t>(s)];
    if (k == -1) continue;
    if (keys[static_cast<std::size_t>((s - 1 + samples) % samples)] == k && s != 0) continue;
    int len = 0;
    while (len < samples && keys[static_cast<std::size_t>((s + len) % samples)] == k) ++len;
    if (len > best[k].run) best[k] = {k, kTwoPi * (s + (len - 1) / 2.0f) / samples, len};
  }
  return best;
}

}  // namespace

Result Check(const Options& o) {
  Result r;
  Run run;
  if (!run.Start(o, r.why)) return r;
  Fight& f = *run.fight;
  // The intro and the fall onto the first circle, as in play.
  for (int i = 0; i < 900 && !f.ball->isHit; ++i) run.Step();
  if (!f.ball->isHit) {
    r.why = "the ball never lands on a circle";
    return r;
  }
  const int start = IndexOf(f, f.ball->curHitCircle());
  // Every circle the ball can reach, with every release window that leads on from it.
  std::map<int, std::vector<Edge>> graph;
  std::map<int, double> framesPerSample;  // frames of orbit per sample, per circle
  std::queue<int> open;
  open.push(start);
  graph[start];
  const int samples = std::max(8, o.samplesPerTurn);
  while (!open.empty()) {
    int at = open.front();
    open.pop();
    // Frames of this circle's orbit per sample: its own turn rate, read with the ball put on it
    // (after a trial the ball is on whichever circle the flight reached).
    f.ball->PlaceOnOrbit(*f._circleList[static_cast<std::size_t>(at)], 0);
    const float omega = std::fabs(f.ball->omigaW()) * 0.5f;  // radians per 1/60 s frame
    framesPerSample[at] = omega > 0 ? (kTwoPi / samples) / omega : 0;
    std::vector<int> keys(static_cast<std::size_t>(samples), -1);
    std::vector<int> lost(static_cast<std::size_t>(samples), -1);  // 0 where the release costs a life
    for (int s = 0; s < samples; ++s) {
      Trial t = TryRelease(run, at, kTwoPi * s / samples);
      keys[static_cast<std::size_t>(s)] = t.outcome == Outcome::Passed ? -2 : t.outcome == Outcome::Captured ? t.circle : -1;
      if (t.outcome == Outcome::Lost) lost[static_cast<std::size_t>(s)] = 0;
    }
    if (auto losing = Windows(lost, samples); losing.count(0)) r.lossAngles[at] = losing[0].center;
    for (auto& [to, edge] : Windows(keys, samples)) {
      if (edge.run < o.minSamples) continue;
      graph[at].push_back(edge);
      if (to >= 0 && !graph.count(to)) {
        graph[to];
        open.push(to);
      }
    }
  }
  // The easiest way on from a circle: each tap costs 1 plus more the narrower its window, so
  // with equal windows it is the fewest taps. `wide` weighs windows; without it every tap is 1.
  auto routeFrom = [&](int from, bool wide) {
    std::map<int, double> cost{{from, 0}};
    std::map<int, std::pair<int, Edge>> came{{from, {-1, {}}}};
    std::set<std::pair<double, int>> frontier{{0, from}};
    std::pair<int, Edge> bestEnd{-1, {}};
    double bestCost = 1e18;
    while (!frontier.empty()) {
      auto [c0, at] = *frontier.begin();
      frontier.erase(frontier.begin());
      if (c0 >= bestCost) break;
      for (const Edge& e : graph[at]) {
        const double w = e.run * framesPerSample[at];
        const double c = c0 + 1 + (wide ? 20.0 / std::max(1.0, w) : 0);
        if (e.to == -2) {
          if (c < bestCost) bestCost = c, bestEnd = {at, e};
          continue;
        }
        if (!cost.count(e.to) || c < cost[e.to]) {
          frontier.erase({cost.count(e.to) ? cost[e.to] : 0, e.to});
          cost[e.to] = c;
          came[e.to] = {at, e};
          frontier.insert({c, e.to});
        }
      }
    }
    std::vector<std::pair<int, Edge>> route;
    if (bestEnd.first < 0) return route;
    route.push_back(bestEnd);
    for (int c = bestEnd.first; came[c].first >= 0; c = came[c].first) route.insert(route.begin(), {came[c].first, came[c].second});
    return route;
  };
  auto bestRoute = [&](int from) { return routeFrom(from, true); };
  const int fewest = static_cast<int>(routeFrom(start, false).size());
  auto route = bestRoute(start);
  if (route.empty()) {
    r.why = "no release from any reachable circle reaches the end line (" + std::to_string(graph.size()) + " circles reached)";
    return r;
  }
  if (std::getenv("LEVEL_CHECKER_TRACE"))
    for (auto& [from, edge] : route) std::fprintf(stderr, "route: from %d to %d at %.3f run %d\n", from, edge.to, edge.center, edge.run);
  r.taps = fewest;
  for (const auto& node : graph)
    if (auto way = bestRoute(node.first); !way.empty()) r.releaseAngles[node.first] = way.front().second.center;
  r.narrowestWindow = 1e9;
  for (auto& [from, edge] : route) {
    double w = edge.run * framesPerSample[from];
    r.narrowestWindow = std::min(r.narrowestWindow, w);
    r.difficulty += 1 + 20.0 / std::max(1.0, w);
  }
  // The confirming play, from a fresh start: the search's run ends first (one engine runs at a
  // time, and its passes saved the next level as the current one). From whichever circle the
  // ball is on it takes the best way on, so a release that lands elsewhere is played on from
  // there, as a player would.
  run.fight = nullptr;
  run.engine.reset();
  Run play;
  if (!play.Start(o, r.why)) return r;
  Fight& pf = *play.fight;
  const int maxTaps = 3 * r.taps + 10;
  for (int i = 0; i < 40000 && pf.passCount == 0; ++i) {
    Ball& b = *pf.ball;
    if (b.curLife < 3) {
      r.why = "the confirming play lost a life (after " + std::to_string(r.tapFrames.size()) + " taps)";
      return r;
    }
    if (static_cast<int>(r.tapFrames.size()) > maxTaps) break;
    if (b.isHit && !b.isBeforeFirstHit()) {
      const int at = IndexOf(pf, b.curHitCircle());
      auto way = bestRoute(at);
      if (way.empty()) {
        r.why = "the confirming play reached circle " + std::to_string(at) + ", from which no way on is known";
        return r;
      }
      const float target = way.front().second.center;
      float a = std::fmod(b.curAngle(), kTwoPi);
      if (a < 0) a += kTwoPi;
      float d = std::fabs(a - target);
      d = std::min(d, kTwoPi - d);
      if (d <= std::fabs(b.omigaW()) * 0.5f * 0.6f + 1e-4f) {
        r.tapFrames.push_back(play.frame());
        play.Tap();
      }
    }
    play.Step();
  }
  if (pf.passCount == 0 || pf.ball->curLife < 3) {
    r.why = "the confirming play did not reach the end line in " + std::to_string(r.tapFrames.size()) + " taps";
    return r;
  }
  r.passFrame = play.frame();
  r.passable = true;
  return r;
}

std::string Script(const Result& result, const std::string& dumpName) {
  std::string out = "# taps found by the level checker: a play that passes the level without losing a life\n";
  for (int f : result.tapFrames) out += "{\"frame\": " + std::to_string(f) + ", \"do\": \"tap\", \"x\": 640, \"y\": 360}\n";
  const int end = result.passFrame + 150;  // the pass rolls out and the win window opens
  out += "{\"frame\": " + std::to_string(end) + ", \"do\": \"dump\", \"path\": \"" + dumpName + "\"}\n";
  out += "{\"frame\": " + std::to_string(end + 1) + ", \"do\": \"quit\"}\n";
  return out;
}

}  // namespace tangent::checker
