#include "tools/soak/soak_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/ads/ad_def.h"
#include "game/ads/ad_trader.h"
#include "game/ads/adapters/ggo_reward_based_video_ad.h"
#include "game/diagnostics/debug_console.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "game/gameplay/game_config.h"
#include "game/scenes/scenes.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/window_classes.h"
#include "platform/app/engine.h"
#include "platform/app/graphics.h"
#include "platform/automation/automation.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/sdk/mobileads/mobile_ads.h"
#include "platform/setup/standard_modules.h"
#include "platform/util/crypto.h"
#include "platform/ui/gobject.h"
#include "tools/level_checker/level_checker.h"
#include "tools/soak/resident_memory.h"

namespace tangent::soak {
namespace {

// Orbit angles are in radians; PlayFrame wraps them into one turn with this before comparing.
constexpr float kTwoPi = 6.2831855f;
const plat::Vec2 kPlayTap{640, 360};
// Test ads that fill at once, with short countdowns: the soak plays their whole life (load,
// show, reward, close) thousands of times, and a ten-second video each time would only add
// frames in which nothing new happens.
constexpr const char* kAdsQa = R"({"mobile_ads": {"fill": 1, "load_ms": 0, "rewarded_sec": 1, "interstitial_sec": 1}})";

constexpr double kStartEpoch = 1798102800;  // 2026-12-24 09:00 UTC

// Why a step of the run could not go on; thrown inside the driver only, caught by Run().
struct Stuck {
  // Ends up in Report::failure; a failure during an attempt first gains the attempt's number, its
  // plan and the game's situation.
  std::string why;
};

// Puts one '#' for each run of digits, so messages that differ only in their numbers count as one
// text: "map 3, frame 1200" and "map 12, frame 7" both become "map #, frame #". Signs and points
// stay, so "-1.25" becomes "-#.#".
std::string Fold(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    if (!digit) out += c;
    else if (out.empty() || out.back() != '#') out += '#';
  }
  return out;
}

class Player {
 public:
  Player(const Options& o, const Routes& routes, Report& report) : options_(o), routes_(routes), report_(report) {}

  // The ad settings go into the data folder before the engine that is given this folder exists.
  // The clock is set before any scene loads, so that the game's first timestamps already come from
  // the run's own calendar.
  void Start() {
    std::filesystem::create_directories(options_.dataDir);
    std::ofstream(options_.dataDir / "sdk_qa.json") << kAdsQa;
    plat::EngineConfig c;
    c.headless = true;
    c.fixedDt = true;
    c.audio = false;  // nothing listens; the mixer still takes every play
    c.dataDir = options_.dataDir.string();
    engine_ = std::make_unique<plat::Engine>(c);
    // The virtual real-time clock carries on from the machine's time at the engine's start (a
    // few jittery seconds into the process); the game keeps its timestamps as floats, whose
    // roundings then differ from run to run. The run starts at the next whole hour instead.
    const double now = plat::Clock::RealSeconds();
    // The added second keeps the jump at least a second long even just before an hour: 3599.5 goes
    // on to 7200, not 3600. From 5000.3 the clock moves 2199.7 seconds, also to 7200.
    plat::Clock::AdvanceRealTime(std::ceil((now + 1) / 3600) * 3600 - now);
    // The run's own calendar: the login day, daily resets and time gaps then fall on the same
    // frames in every run, and its final state can be compared byte for byte.
    plat::Clock::SetEpochSeconds(kStartEpoch);
    std::string why;
    // The modules are added only to an engine that came up; the message is then the engine's own
    // error or the reason the modules gave.
    if (!engine_->ok() || !plat::AddStandardModules(*engine_, &why)) throw Stuck{engine_->ok() ? why : engine_->error()};
    RegisterScenes();
    engine_->LoadScene("Launch");
    Frames(2);
    Until("the home window", [] { return WindowManager::IsOpened(WindowId::MainHome); }, 3000);
    auto home = std::dynamic_pointer_cast<MainHomeWindow>(WindowManager::GetWindow(WindowId::MainHome));
    if (!home) throw Stuck{"the home window has no content"};
    TapOn(home->uiPanel->btnPlayGame);
    Until("the level", [] { return Fight::Instance() && Fight::Instance()->ball; }, 600);
  }

  void Attempt(int n) {
    WaitForPlay();
    NoteObjectsAtStart();
    Fight& f = fight();
    Played& played = report_.played.emplace_back();
    played.level = f._curLevelNum;
    played.map = f._curMapId;
    played.plan = PlanFor(n);
    lives_ = f.ball->curLife;
    auto release = routes_.release.find(f._curMapId);
    auto loss = routes_.loss.find(f._curMapId);
    if (release == routes_.release.end() || loss == routes_.loss.end()) throw Stuck{"no route for map " + std::to_string(f._curMapId)};
    deathCircle_ = DeathCircleFor(n, release->second, loss->second);
    missedLosses_.clear();
    losingFrom_ = -1;
    switch (PlanFor(n)) {
      case Plan::Pass:
        PlayToTheEnd();
        break;
      case Plan::GiveUp:
        DieToTheLostWindow();
        GiveUp();
        break;
      case Plan::ReviveThenPass:
        DieToTheLostWindow();
        Revive(true);
        PlayToTheEnd();
        break;
      case Plan::ReviveThenSkip:
        DieToTheLostWindow();
        Revive(true);
        DieToTheLostWindow();
        Skip();
        break;
      case Plan::EarlyCloseThenGiveUp:
        DieToTheLostWindow();
        Revive(false);
        GiveUp();
        break;
    }
  }

  Sample Take(int attempts, std::chrono::steady_clock::time_point t0) {
    Sample s;
    s.attempt = attempts;
    // 0 stands for a resident size that could not be read.
    s.residentMiB = ResidentMiB().value_or(0);
    s.sceneObjects = static_cast<int>(engine_->scene().objectCount());
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return s;
  }

  // Empty when the engine has no automation module.
  std::string Dump() {
    auto* automation = engine_->findModule<plat::Automation>();
    return automation ? automation->DumpState() : std::string();
  }
  long long frames() const { return frames_; }
  // Where the game stands, for a message about a stuck run.
  std::string Situation() const {
    // Called while a failure is being reported, so it has to work with no engine, no level or no
    // ball.
    std::string out = "frame " + std::to_string(engine_ ? engine_->time().frameCount : 0);
    if (Fight* f = Fight::Instance(); f && f->ball)
      out += ", level " + std::to_string(f->_curLevelNum) + " on map " + std::to_string(f->_curMapId) + ", " + std::to_string(f->ball->curLife) +
             " lives, " + (f->ball->isHit ? "on a circle" : "in flight") + (f->isPlaying ? "" : ", not playing");
    out += ", windows open:";
    for (const std::string& w : FightWindows::Opened()) out += " " + w;
    return out;
  }
  // Also reached after a stuck run. The clock is static and outlasts the engine, and the soak tool
  // makes two runs in one process, so what Start set is undone here.
  void End() {
    engine_.reset();
    plat::Clock::ResetWallClock();
  }

 private:
  Fight& fight() {
    Fight* f = Fight::Instance();
    if (!f || !f->ball) throw Stuck{"no level is running"};
    return *f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->Step();
      ++frames_;
      NoteDeaths();
    }
  }
  // Each life lost is put down to the circle the ball was last let go from.
  void NoteDeaths() {
    Fight* f = Fight::Instance();
    if (!f || !f->ball || report_.played.empty()) return;
    for (int life = f->ball->curLife; life < lives_; ++life) report_.played.back().deaths.push_back(lastReleaseCircle_);
    lives_ = f->ball->curLife;
  }
  template <class Done>
  void Until(const char* what, Done done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return;
      Frames(1);
    }
    if (!done()) throw Stuck{std::string("waited ") + std::to_string(frames) + " frames for " + what};
  }
  void Tap(plat::Vec2 at) {
    engine_->input().PointerDown(at);
    engine_->input().PointerUp(at);
    Frames(1);
  }
  void TapOn(const plat::ui::GObject* o) {
    if (!o) throw Stuck{"a window's button is missing"};
    plat::Vec2 stage = o->LocalToGlobal({o->width() * 0.5f, o->height() * 0.5f});
    Tap(stage * engine_->graphics().uiScale());
  }

  // The release this player wants from where the ball stands: the orbit angle, and whether it
  // is the losing way.
  struct Release {
    float angle = 0;
    bool losing = false;
  };
  // The ball on a circle, past the intro, and the release angle this player wants from there.
  std::optional<Release> ReleaseFromHere(bool toDie) {
    Fight& f = fight();
    Ball& b = *f.ball;
    if (!f.isPlaying || !b.isHit || b.isBeforeFirstHit() || !b.curHitCircle()) return std::nullopt;
    auto it = std::find(f._circleList.begin(), f._circleList.end(), b.curHitCircle());
    if (it == f._circleList.end()) return std::nullopt;
    const int circle = static_cast<int>(it - f._circleList.begin());
    // A losing release that a circle caught after all, with no life lost: that losing way
    // does not work in this attempt's flight, which goes on by the winning way and dies later.
    if (losingFrom_ >= 0) {
      if (b.curLife == losingLives_) missedLosses_.insert(losingFrom_);
      losingFrom_ = -1;
    }
    auto release = routes_.release.find(f._curMapId), loss = routes_.loss.find(f._curMapId);
    if (release == routes_.release.end() || loss == routes_.loss.end()) throw Stuck{"no route for map " + std::to_string(f._curMapId)};
    auto lose = loss->second.find(circle), win = release->second.find(circle);
    const bool canLose = lose != loss->second.end() && !missedLosses_.count(circle);
    if (toDie && circle >= deathCircle_ && canLose) return Release{lose->second, true};
    if (win != release->second.end()) return Release{win->second, false};
    if (!toDie) throw Stuck{"map " + std::to_string(f._curMapId) + ": no way on is known from circle " + std::to_string(circle)};
    // A circle with no known way on, on the way to the death circle: die here instead.
    return canLose ? std::optional<Release>(Release{lose->second, true}) : std::nullopt;
  }
  // Taps when the orbit comes to the wanted angle, as the checker's confirming play does.
  void PlayFrame(bool toDie) {
    if (auto target = ReleaseFromHere(toDie)) {
      Fight& f = fight();
      Ball& b = *f.ball;
      float a = std::fmod(b.curAngle(), kTwoPi);
      if (a < 0) a += kTwoPi;
      float d = std::fabs(a - target->angle);
      d = std::min(d, kTwoPi - d);
      if (d <= std::fabs(b.omigaW()) * 0.5f * 0.6f + 1e-4f) {
        lastReleaseCircle_ = b.curHitCircle()->objId;
        if (target->losing) {
          losingFrom_ = static_cast<int>(std::find(f._circleList.begin(), f._circleList.end(), b.curHitCircle()) - f._circleList.begin());
          losingLives_ = b.curLife;
        }
        Tap(kPlayTap);
        return;
      }
    }
    Frames(1);
  }
  template <class Done>
  void Play(const char* what, bool toDie, Done done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return;
      PlayFrame(toDie);
    }
    if (!done()) throw Stuck{std::string("played ") + std::to_string(frames) + " frames without " + what};
  }

  // Returns only a window of the expected class that has its panel, so callers go straight to the
  // buttons.
  template <class W>
  std::shared_ptr<W> OpenWindow(WindowId id, const char* what) {
    Until(what, [id] { return WindowManager::IsOpened(id); }, 1200);
    Frames(30);  // its show animation
    auto w = std::dynamic_pointer_cast<W>(WindowManager::GetWindow(id));
    if (!w || !w->uiPanel) throw Stuck{std::string(what) + " has no content"};
    return w;
  }

  // The full-screen test ad a button asked for, watched to its end or closed a moment in.
  void WatchAd(bool toTheEnd) {
    auto* ads = plat::sdk::mobileads::MobileAds::Find();
    if (!ads) throw Stuck{"no ads SDK in the run"};
    Until("the test ad", [ads] { return ads->fullScreenAd() != nullptr; }, 600);
    if (toTheEnd) Until("the test ad's countdown", [ads] { return ads->fullScreenSecondsLeft() <= 0; }, 1200);
    // With the one-second countdown of kAdsQa, ten frames in is well before the reward; after a
    // full countdown two frames are enough.
    Frames(toTheEnd ? 2 : 10);
    // The SDK's rectangle is tapped as it is, without the UI scale that TapOn applies.
    auto r = ads->closeButton();
    Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    Until("the test ad to close", [ads] { return ads->fullScreenAd() == nullptr; }, 60);
  }
  // An interstitial a button may have brought up (the ad layer decides when one is due).
  void CloseInterstitialIfShown() {
    auto* ads = plat::sdk::mobileads::MobileAds::Find();
    // Gives an ad a few frames to come up; finding none afterwards is a normal outcome.
    Frames(5);
    if (ads && ads->fullScreenAd()) WatchAd(false);
  }
  void WaitForPlay() {
    // Returns at once when play is already running, so Attempt and the steps it calls can each
    // wait for themselves.
    Until("the level to start", [] {
      Fight* f = Fight::Instance();
      return f && f->ball && f->isPlaying && f->ball->isHit && !f->ball->isBeforeFirstHit();
    }, 1800);
  }
  void NoteObjectsAtStart() {
    report_.starts.emplace_back(fight()._curMapId, static_cast<int>(engine_->scene().objectCount()));
  }

  // Level starts that follow a click begin in the same phase of the physics steps (five to six
  // frames), so a route plays the same way each time its map comes round.
  void AlignPhase() {
    while (engine_->time().frameCount % 6 != 0) Frames(1);
  }

  void PlayToTheEnd() {
    WaitForPlay();
    const int level = fight()._curLevelNum;
    // A release at the middle of a narrow window can still miss when the flight's physics steps
    // fall differently from the checker's play; the player then revives, as anyone would.
    for (int revives = 0;; ++revives) {
      Play("the end of the attempt", false, [] { return WindowManager::IsOpened(WindowId::WIN) || WindowManager::IsOpened(WindowId::LOST); }, 20000);
      if (WindowManager::IsOpened(WindowId::WIN)) {
        report_.played.back().passed = true;
        break;
      }
      if (revives == 3)
        throw Stuck{"the route lost every life three revives running (routes found by an older game? delete tools/soak/routes.json and run ./dev soak)"};
      ++report_.outcomes["revived after a route missed"];
      Revive(true);
    }
    auto win = OpenWindow<WinWindow>(WindowId::WIN, "the win window");
    AlignPhase();
    TapOn(win->uiPanel->btnPlayNext);
    CloseInterstitialIfShown();
    Until("the next level", [&] { return Fight::Instance() && Fight::Instance()->_curLevelNum == level + 1; }, 600);
    ++report_.outcomes["passed"];
  }

  void DieToTheLostWindow() {
    WaitForPlay();
    // One lost life need not open the window, so losing releases go on until it does.
    Play("the lost window", true, [] { return WindowManager::IsOpened(WindowId::LOST); }, 20000);
  }

  void Revive(bool watch) {
    auto lost = OpenWindow<LostWindow>(WindowId::LOST, "the lost window");
    // The button is tapped only once a video is ready, since WatchAd expects the tap to bring one
    // up.
    Until("a revive video", [] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_VIDEO_REVIVE); }, 600);
    // The window has its video button in two places; the right one is used when the other is
    // hidden.
    TapOn(lost->uiPanel->btnVideo->visible() ? lost->uiPanel->btnVideo : lost->uiPanel->btnVideoRight);
    WatchAd(watch);
    if (watch) {
      Until("the revive", [] { return !WindowManager::IsOpened(WindowId::LOST); }, 300);
      ++report_.outcomes["revived"];
    } else {
      // A close before the reward is reported once the reward's grace has passed; until then
      // the window waits for the video and takes no other choice.
      Frames(static_cast<int>(std::ceil(Ad::GgoRewardBasedVideoAd::REWARD_GRACE_SEC * 60)) + 5);
      // EarlyCloseThenGiveUp goes on to press a button in this same window, so it has to be open
      // still.
      if (!WindowManager::IsOpened(WindowId::LOST)) throw Stuck{"a revive video closed early closed the lost window"};
      ++report_.outcomes["closed early"];
    }
  }

  void GiveUp() {
    auto lost = OpenWindow<LostWindow>(WindowId::LOST, "the lost window");
    const int level = fight()._curLevelNum;
    AlignPhase();
    TapOn(lost->uiPanel->btnNo);
    CloseInterstitialIfShown();
    // Both conditions are needed: the lost window has to be gone as well as the restart window up,
    // or the next attempt could begin on the old one.
    Until("the level again", [] { return WindowManager::IsOpened(WindowId::RESTART) && !WindowManager::IsOpened(WindowId::LOST); }, 600);
    if (fight()._curLevelNum != level) throw Stuck{"giving up did not replay the level"};
    ++report_.outcomes["gave up"];
  }

  void Skip() {
    auto lost = OpenWindow<LostWindow>(WindowId::LOST, "the lost window");
    if (!lost->uiPanel->btnSkip->visible()) throw Stuck{"no skip button after a revive"};
    const int level = fight()._curLevelNum;
    Until("a skip video", [] { return Ad::ADTrader::inst().IsAvaiable(Ad::AdSceneName::SCN_VIDEO_SKIP); }, 600);
    TapOn(lost->uiPanel->btnSkip);
    WatchAd(true);
    // As after a win, the level number going up by one shows that the skip took effect.
    Until("the skipped level's next", [&] { return Fight::Instance() && Fight::Instance()->_curLevelNum == level + 1; }, 600);
    ++report_.outcomes["skipped"];
  }

  const Options& options_;
  const Routes& routes_;
  Report& report_;
  std::unique_ptr<plat::Engine> engine_;
  long long frames_ = 0;
  int deathCircle_ = 0;        // this attempt's, from DeathCircleFor
  int lastReleaseCircle_ = 0;  // object number of the circle of the last tap
  int lives_ = 0;              // the ball's lives as last seen
  int losingFrom_ = -1;        // the circle of a losing release in flight, and the lives then
  int losingLives_ = 0;
  std::set<int> missedLosses_;  // circles whose losing release was caught in this attempt
};

}  // namespace

const char* PlanName(Plan plan) {
  switch (plan) {
    case Plan::Pass: return "pass";
    case Plan::GiveUp: return "give up";
    case Plan::ReviveThenPass: return "revive, then pass";
    case Plan::ReviveThenSkip: return "revive, then skip";
    case Plan::EarlyCloseThenGiveUp: return "close the video early, then give up";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new plan is not named.
  return "?";
}

// Depends on the number alone, which has to be 0 or more: every run plays the same sequence, and
// Run can ask again which plan got stuck. Attempt 13 takes entry 3, revive then pass. The normal
// run's 20 attempts go through the cycle twice, so its warnings come from every plan.
Plan PlanFor(int attempt) {
  // Six in ten pass straight; the rest cover every way a lost window is left.
  static constexpr Plan kCycle[] = {Plan::Pass, Plan::GiveUp,         Plan::Pass, Plan::ReviveThenPass,       Plan::Pass,
                                    Plan::Pass, Plan::ReviveThenSkip, Plan::Pass, Plan::EarlyCloseThenGiveUp, Plan::Pass};
  return kCycle[attempt % 10];
}

int DeathCircleFor(int attempt, const std::map<int, float>& release, const std::map<int, float>& loss) {
  // Circles with both ways known, from the first half of them: a winning play from the start
  // comes to one of those or to a later one with a losing way.
  std::vector<int> both;
  for (const auto& [circle, angle] : loss)
    if (release.count(circle)) both.push_back(circle);
  if (both.empty()) return loss.empty() ? 0 : loss.begin()->first;
  const std::size_t firstHalf = (both.size() + 1) / 2;
  return both[static_cast<std::size_t>(attempt / 10) % firstHalf];
}

namespace {

// The SHA-256 of the file's raw bytes in hex, so even a change of white space counts as a changed
// map. An empty result means that the file could not be opened.
std::string MapDigest(const std::filesystem::path& resourcesDir, int map) {
  std::ifstream in(resourcesDir / "StageData" / ("map" + std::to_string(map) + ".json"), std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return plat::ToHex(plat::Sha256(text));
}

}  // namespace

// Fills the caller's routes map by map, so after a false return they may hold only the first maps.
// The checker is given just the map number; resourcesDir serves the digests.
bool FindRoutes(const std::filesystem::path& resourcesDir, Routes& routes, std::string& why) {
  for (int map = 1; map <= GameConfig::MAX_LOOP_STAGE; ++map) {
    routes.digest[map] = MapDigest(resourcesDir, map);
    if (routes.digest[map].empty()) {
      why = "map " + std::to_string(map) + " is not in " + (resourcesDir / "StageData").string();
      return false;
    }
    checker::Options o;
    o.level = map;
    checker::Result r = checker::Check(o);
    if (!r.passable) {
      why = "map " + std::to_string(map) + ": " + r.why;
      return false;
    }
    routes.release[map] = r.releaseAngles;
    routes.loss[map] = r.lossAngles;
  }
  return true;
}

Report Run(const Options& options, const Routes& routes) {
  Report report;
  const auto t0 = std::chrono::steady_clock::now();
  // Subscribed before the player exists, so warnings from the engine's start are counted too. The
  // callback writes to the local report and therefore has to be removed before the function
  // returns.
  const int logId = plat::Log::Subscribe([&report](plat::LogLevel level, const std::string& message) {
    if (level != plat::LogLevel::Info) ++report.warnings[std::string(plat::LogLevelName(level)) + ": " + Fold(message)];
  });
  Player player(options, routes, report);
  // The sample is stored before the callback sees it, so the curve is complete with or without a
  // listener.
  auto sample = [&](int attempts) {
    report.curve.push_back(player.Take(attempts, t0));
    if (options.onSample) options.onSample(report.curve.back());
  };
  try {
    player.Start();
    sample(0);
    for (int n = 0; n < options.attempts; ++n) {
      try {
        player.Attempt(n);
      } catch (const Stuck& s) {
        // Thrown on to the outer handler with the attempt's context, gathered while the engine is
        // still alive.
        throw Stuck{"attempt " + std::to_string(n + 1) + " (" + PlanName(PlanFor(n)) + "): " + s.why + " (" + player.Situation() + ")"};
      }
      // Counts finished attempts only; the one that got stuck is left out.
      report.attempts = n + 1;
      // A sampleEvery of 0 turns these samples off and also keeps the remainder from dividing by
      // zero; the sample at attempt 0 is taken regardless.
      if (options.sampleEvery > 0 && report.attempts % options.sampleEvery == 0) sample(report.attempts);
    }
    // Reached only when every attempt went through, so a stuck run leaves the final state empty.
    report.finalState = player.Dump();
  } catch (const Stuck& s) {
    report.failure = s.why;
  }
  report.frames = player.frames();
  // Comes before the unsubscribing, so warnings logged while the engine shuts down still count.
  player.End();
  plat::Log::Unsubscribe(logId);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return report;
}

bool ReadRoutes(const std::filesystem::path& file, const std::filesystem::path& resourcesDir, Routes& routes, std::string& why) {
  std::ifstream in(file);
  if (!in) {
    why = file.string() + " cannot be read";
    return false;
  }
  // Parsing without exceptions turns malformed text into a discarded value, which is not an object
  // and so fails the next test.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("maps") || !j["maps"].is_object()) {
    why = file.string() + " is not a routes file";
    return false;
  }
  // Read into a local and moved out at the end, so a failure partway leaves the caller's routes as
  // they were.
  Routes r;
  try {
    for (int map = 1; map <= GameConfig::MAX_LOOP_STAGE; ++map) {
      const std::string key = std::to_string(map);
      if (!j["maps"].contains(key)) {
        why = file.string() + " has no routes for map " + key;
        return false;
      }
      const nlohmann::json& m = j["maps"][key];
      r.digest[map] = m.at("digest").get<std::string>();
      // Angles hold only for the map they were searched on, so a single changed map rejects the
      // whole file.
      if (r.digest[map] != MapDigest(resourcesDir, map)) {
        why = "map " + key + " has changed since " + file.string() + " was written";
        return false;
      }
      // JSON keys are text, so circle numbers are converted back. A missing field, a wrong type or
      // a key that is not a number throws, and the handler below turns it into a reason.
      for (auto& [circle, angle] : m.at("release").items()) r.release[map][std::stoi(circle)] = angle.get<float>();
      for (auto& [circle, angle] : m.at("loss").items()) r.loss[map][std::stoi(circle)] = angle.get<float>();
    }
  } catch (const std::exception& e) {
    why = file.string() + ": " + e.what();
    return false;
  }
  routes = std::move(r);
  return true;
}

bool WriteRoutes(const std::filesystem::path& file, const Routes& routes, std::string& why) {
  nlohmann::json maps = nlohmann::json::object();
  // The digests decide which maps are written; a map without angles still gets empty objects,
  // because ReadRoutes requires both fields.
  for (const auto& [map, digest] : routes.digest) {
    nlohmann::json m{{"digest", digest}, {"release", nlohmann::json::object()}, {"loss", nlohmann::json::object()}};
    if (auto it = routes.release.find(map); it != routes.release.end())
      for (const auto& [circle, angle] : it->second) m["release"][std::to_string(circle)] = angle;
    if (auto it = routes.loss.find(map); it != routes.loss.end())
      for (const auto& [circle, angle] : it->second) m["loss"][std::to_string(circle)] = angle;
    maps[std::to_string(map)] = m;
  }
  std::ofstream out(file);
  out << nlohmann::json{{"maps", maps}}.dump(1) << "\n";
  // A file that could not be opened shows up here too, as writing to it fails.
  if (!out) {
    why = file.string() + " cannot be written";
    return false;
  }
  return true;
}

// Compares folded texts and not how often they came: a warning the normal run logged once may come
// thousands of times in the long run without being listed.
std::vector<std::string> NewWarnings(const Report& normal, const Report& run) {
  std::vector<std::string> out;
  for (const auto& [text, count] : run.warnings)
    if (!normal.warnings.count(text)) out.push_back(text);
  return out;
}

Flatness JudgeFlatness(const std::vector<Sample>& curve, int warmAttempts, double noiseMiB) {
  Flatness f;
  auto warm = std::find_if(curve.begin(), curve.end(), [&](const Sample& s) { return s.attempt >= warmAttempts; });
  // One sample sets the baseline and at least one later sample has to be held against it.
  if (warm == curve.end() || std::next(warm) == curve.end()) {
    f.flat = false;
    f.why = "too few samples after attempt " + std::to_string(warmAttempts) + " to judge";
    return f;
  }
  f.warmMiB = f.highestMiB = warm->residentMiB;
  f.warmAttempt = warm->attempt;
  for (auto s = warm; s != curve.end(); ++s) {
    f.highestMiB = std::max(f.highestMiB, s->residentMiB);
    // Only the first sample over the limit writes the reason, while highestMiB goes on to the end.
    // With a baseline of 200 MiB and noise of 4, 203.9 passes and 204.5 does not.
    if (s->residentMiB > f.warmMiB + noiseMiB && f.flat) {
      f.flat = false;
      char buf[160];
      std::snprintf(buf, sizeof buf, "%.1f MiB at attempt %d, %.1f MiB above the %.1f MiB of attempt %d", s->residentMiB, s->attempt,
                    s->residentMiB - f.warmMiB, f.warmMiB, f.warmAttempt);
      f.why = buf;
    }
  }
  return f;
}

// Compares the highest count of each half, with no tolerance. Five starts split into two and
// three: 40, 42, then 41, 42, 40 give 42 and 42, which is bounded, while a single 43 among the
// last three is not.
ObjectBound JudgeObjects(const std::vector<std::pair<int, int>>& starts) {
  ObjectBound b;
  const std::size_t half = starts.size() / 2;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    int& most = i < half ? b.firstHalfMost : b.secondHalfMost;
    most = std::max(most, starts[i].second);
  }
  b.bounded = b.secondHalfMost <= b.firstHalfMost;
  return b;
}

}  // namespace tangent::soak
