// The gameplay's edge cases on small maps laid over the packaged ones (--resource-overlay):
// orbit radius and wrap, the jump lock, life losses, the death list, links, the first-circle
// rule, the camera, boards, bad maps and the particle pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "game/gameplay/level_pieces.h"
#include "game/gameplay/particle_end_pos_fixer.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/storage/preferences.h"
#include "platform/scene/game_object.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"
#include "testkit/sandboxes.h"

namespace tangent {
namespace {

// std::to_string writes plain decimals with six places and no exponent, so even 1e30f gives a
// valid JSON number. A map scale of 10 becomes a size of 0.5 in the scene.
std::string CircleRec(int id, float x, float y, float scale, float speed) {
  return "{\"id\":" + std::to_string(id) + ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"scale\":" + std::to_string(scale) +
         ",\"speed\":" + std::to_string(speed) + ",\"typeName\":\"Circle\"}";
}
// Id and scale are left out and take the record's defaults.
std::string BallRec(float x, float y) {
  return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"typeName\":\"Ball\"}";
}
// Takes records already joined with commas and adds the brackets. The id is fixed at 1 to match
// map1.json, the file each test replaces.
std::string Map(const std::string& objs, float endx = 30) {
  return "{\"mapId\":1,\"endx\":" + std::to_string(endx) + ",\"endy\":0,\"mobjList\":[" + objs + "]}";
}

class OverlayLevel : public ::testing::Test {
 protected:
  void Start(const std::string& map1) {
    dir_.Write("StageData/map1.json", map1);
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.startLevel = 1;
    c.resourceOverlay = dir_.path().string();
    engine_ = std::make_unique<testkit::GameEngine>(c);
    plat::Log::SetEcho(false);
    engine_->LoadScene("GameScen");
    Frames(2);
    fight_ = Fight::Instance();
    ASSERT_NE(fight_, nullptr);
  }
  ~OverlayLevel() override { plat::Log::SetEcho(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  bool WaitForCapture(int frames = 600) {
    for (int i = 0; i < frames && !(fight_->ball && fight_->ball->isHit); ++i) Frames(1);
    return fight_->ball && fight_->ball->isHit;
  }
  void Tap() {
    engine_->input().PointerDown({640, 360});
    engine_->input().PointerUp({640, 360});
    Frames(1);
  }
  Ball& ball() { return *fight_->ball; }
  testkit::TempDir dir_;
  std::unique_ptr<testkit::StandardEngine> engine_;
  Fight* fight_ = nullptr;
};

TEST_F(OverlayLevel, ACaptureOrbitsOnHalfTheSumOfSizesAtTheMapsSpeed) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  // Scale 10 gives a size of 0.5, and with the ball's 0.05 the orbit radius is (0.5 + 0.05) / 2 =
  // 0.275. Speed 5 becomes a line speed of 0.025, and 0.025 / 0.275 gives the turn rate of 0.0909.
  EXPECT_FLOAT_EQ(ball().distR(), 0.275f);
  EXPECT_FLOAT_EQ(ball().lineSpeed(), 0.025f);
  EXPECT_NEAR(ball().omigaW(), 0.0909f, 1e-4f);
}

TEST_F(OverlayLevel, AnAnglePastAFullTurnStartsAgainAtZero) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  Circle& c = *fight_->_circleList.front();
  // 6.27 + 0.045 = 6.315 passes the full turn of about 6.283. The angle is then set to exactly
  // zero and the 0.032 left over is dropped, which is why the check below is exact.
  ball().PlaceOnOrbit(c, 6.27f);  // one 1/60 s step adds about 0.045
  Frames(1);
  EXPECT_EQ(ball().curAngle(), 0.0f);
}

TEST_F(OverlayLevel, ATapInTheFirstHalfSecondOfTheIntroDoesNothing) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  // Replay starts the intro again, and Tap runs one frame, so the tap falls well inside the half
  // second. The pull staying at zero shows that play has not begun.
  fight_->Replay();
  Tap();
  EXPECT_FALSE(fight_->isPlaying);
  EXPECT_FLOAT_EQ(fight_->gForce, 0);
}

TEST_F(OverlayLevel, FallingBelowMinusOneAndTenSecondsOfFlightEachCostALife) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  Frames(40);
  ball().PlaceOnOrbit(*fight_->_circleList.front(), 3.14159f);  // the left side: a throw straight down
  Tap();
  // The wait ends on the frame the life goes, with five seconds as the upper limit.
  for (int i = 0; i < 300 && ball().curLife == 3; ++i) Frames(1);
  EXPECT_EQ(ball().curLife, 2);
  // Back above its circle, the ball is caught again; this time the flight has no pull.
  ASSERT_TRUE(WaitForCapture());
  Frames(40);
  // At the lowest point of a counter-clockwise orbit the ball moves straight to the right, so
  // without a pull it keeps its height and cannot reach the fall limit. Only the flight timer can
  // end it.
  ball().PlaceOnOrbit(*fight_->_circleList.front(), -1.5707964f);
  Tap();
  ASSERT_FALSE(ball().isHit);
  int frames = 0;
  for (; frames < 700 && ball().curLife == 2; ++frames) {
    // The release turns the pull on, so it is set back to zero before each frame.
    fight_->gForce = 0;
    Frames(1);
  }
  EXPECT_EQ(ball().curLife, 1);
  EXPECT_NEAR(frames / 60.0, 10.0, 0.1);
}

TEST_F(OverlayLevel, TheDeathListNamesTheLastCircleOfEachLoss) {
  // The ids 7 and 3 are out of numeric order, so the result shows the order of the losses and not
  // a sorted list.
  Start(Map(BallRec(0, 1) + "," + CircleRec(7, 0, 0, 10, 5) + "," + CircleRec(3, 2, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  Circle* seven = fight_->_circleList[0];
  Circle* three = fight_->_circleList[1];
  ASSERT_EQ(seven->objId, 7);
  // Placing the ball makes the circle its current one, which the loss then records. The 150 frames
  // let the restart finish before the next placement, which it could otherwise undo.
  auto loseOn = [&](Circle* c) {
    ball().PlaceOnOrbit(*c, 0);
    ball().DecreceLife();
    Frames(150);
  };
  loseOn(seven);
  loseOn(three);
  loseOn(seven);
  // A circle lost on twice is listed twice, and each id ends with a comma, the last one included.
  EXPECT_EQ(ball().deathList(), "7,3,7,");
  EXPECT_EQ(ball().curLife, 0);
  ball().DecreceLife();  // a second report after the final death changes nothing
  EXPECT_EQ(ball().deathList(), "7,3,7,");
}

TEST_F(OverlayLevel, LinkingTwoAheadSpendsThreeAndTheNextCircleNone) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5) + "," + CircleRec(2, 1, 0, 10, 5) + "," + CircleRec(3, 2, 0, 10, 5) + "," +
            CircleRec(4, 3, 0, 10, 5)));
  Frames(60);
  auto& l = fight_->_circleList;
  ASSERT_EQ(l.size(), 4u);
  // The ball may have been caught during the 60 frames, which would have spent a circle. OnReplay
  // gives each its score back so that the link starts from four unspent circles.
  for (Circle* c : l) c->OnReplay();
  // Both ends count: linking index 0 to index 2 spends 0, 1 and 2, and the return value is that
  // number.
  EXPECT_EQ(fight_->LinkCircleLine(*l[0], *l[2]), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)]->addScore, 0);
  EXPECT_EQ(fight_->LinkCircleLine(*l[2], *l[3]), 0) << "the very next circle links nothing";
  EXPECT_EQ(fight_->LinkCircleLine(*l[0], *l[2]), 0) << "a spent circle links nothing";
}

// Ball and circle share the same x, so the height is the distance. Exactly 10 still counts, while
// 10.01 leaves no first circle and the pointer becomes null instead of keeping the earlier choice.
TEST_F(OverlayLevel, TheFirstCircleMayBeTenAwayButNotMore) {
  Start(Map(BallRec(0, 10) + "," + CircleRec(1, 0, 0, 10, 5)));
  fight_->SortCircles();
  EXPECT_EQ(fight_->_firstCircle, fight_->_circleList.front());
  ball().transform().SetLocalPosition({0, 10.01f, 0});
  fight_->SortCircles();
  EXPECT_EQ(fight_->_firstCircle, nullptr);
}

TEST_F(OverlayLevel, TheIntroFramesTheFirstCircleAndACaptureGlidesTheCamera) {
  Start(Map(BallRec(-1.2f, 1.6f) + "," + CircleRec(1, -1.2f, 0.3f, 10, 5)));
  Frames(31);  // just past the intro's 0.5 s
  ASSERT_TRUE(fight_->_isready);
  // The camera stands 0.5 to the right of the circle: -1.2 + 0.5 = -0.7. Its height is the
  // circle's own.
  EXPECT_NEAR(fight_->mainCam->position().x, -0.7f, 1e-5f);
  EXPECT_NEAR(fight_->mainCam->position().y, 0.3f, 1e-5f);
  // The same offset applies to a glide, so x ends at 4 + 0.5 = 4.5, while the height given as -0.7
  // ends at 0. The 91 frames last just over a second and a half.
  fight_->FollowCamDur(4, -0.7f, -1);
  Frames(91);
  EXPECT_NEAR(fight_->mainCam->position().x, 4.5f, 1e-4f);
  EXPECT_NEAR(fight_->mainCam->position().y, 0.0f, 1e-4f);
}

TEST_F(OverlayLevel, TheFollowStartsAt1Point1ToTheSide) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  // A camera move still running would overwrite the position set on the next line, and the
  // distances below are measured from it.
  fight_->StopCamAction();
  fight_->mainCam->SetPosition({0, 0, -10});
  // The sideways limit is inclusive: 1.1 is far and 1.09 is not. Downwards the limit is smaller,
  // as 0.95 is already far.
  ball().transform().SetLocalPosition({1.1f, 0, 0});
  EXPECT_TRUE(fight_->IsLongDist());
  ball().transform().SetLocalPosition({1.09f, 0, 0});
  EXPECT_FALSE(fight_->IsLongDist());
  ball().transform().SetLocalPosition({0, -0.95f, 0});
  EXPECT_TRUE(fight_->IsLongDist());
  fight_->CamfollowBall(0, 0.5f);
  EXPECT_EQ(fight_->mainCam->position().y, 0.0f) << "the follow never goes below height 0";
}

TEST_F(OverlayLevel, APathBoardOfLengthZeroIsItsOwnOrigin) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5) +
            ",{\"x\":1,\"y\":-0.5,\"eAngleZ\":270,\"length\":0,\"typeName\":\"PathBoard\"},{\"x\":2,\"y\":-0.5,\"eAngleZ\":30,\"typeName\":\"BounceBoard\"}"));
  ASSERT_EQ(fight_->_pathBoardList.size(), 1u);
  ASSERT_EQ(fight_->_bounceBoardList.size(), 1u);
  PathBoard& p = *fight_->_pathBoardList.front();
  // With no length the middle piece is flat and the left end sits on the board's origin. After
  // SetLength(2) that end is at 2 along the board's own axis, so the 270 degree rotation does not
  // enter into it.
  EXPECT_EQ(p._objMiddle->transform().localScale().y, 0.0f);
  EXPECT_EQ(p._objLeft->transform().localPosition().y, 0.0f);
  p.SetLength(2);
  EXPECT_NEAR(p._objLeft->transform().localPosition().y, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(fight_->_bounceBoardList.front()->transform().localRotation(), 30);
  EXPECT_EQ(fight_->_bounceBoardList.front()->gameObject().tag(), "BounceBoard");
}

TEST_F(OverlayLevel, BadMapsAreLoggedByNameAndTheSceneStaysResponsive) {
  const std::string cases[] = {
      "not json at all",
      "{\"mapId\":\"one\"}",
      Map(CircleRec(1, 1e30f, 0, 10, 5)),
  };
  for (const std::string& bad : cases) {
    testkit::LogRecorder log;
    Start(bad);
    Frames(120);
    EXPECT_TRUE(fight_->_circleList.empty()) << bad;
    EXPECT_EQ(log.Count(plat::LogLevel::Error, "地图数据有误！！   【  map1  】"), 1) << bad;
    engine_.reset();
  }
}

// A designer's art list that cannot be read leaves every sprite drawn by code; the log says so,
// once for the run, however many sprites ask.
TEST_F(OverlayLevel, AnArtListThatCannotBeReadIsLoggedOnce) {
  for (const char* bad : {"{\"ball_green\": ", "[1, 2]"}) {
    dir_.Write("Sprites/sprites.json", bad);
    testkit::LogRecorder log;
    Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5) + "," + CircleRec(2, 2, 0, 10, 5)));
    Frames(5);
    EXPECT_FALSE(fight_->_circleList.empty()) << "the level plays with the art drawn by code";
    EXPECT_EQ(log.Count(plat::LogLevel::Error, "Sprites/sprites.json is not"), 1) << bad;
    engine_.reset();
  }
}

TEST_F(OverlayLevel, TensOfThousandsOfObjectsAreRefusedQuickly) {
  std::string objs = BallRec(0, 1);
  for (int i = 0; i < 20000; ++i) objs += "," + CircleRec(i, static_cast<float>(i), 0, 10, 5);
  testkit::LogRecorder log;
  Start(Map(objs));
  Frames(10);
  EXPECT_TRUE(fight_->_circleList.empty());
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "more than the 2000 a level can hold"), 1);
}

TEST(ParticlePull, ACurveThatReachesOneEarlyNeverDividesByZero) {
  ParticleEndPosFixer fixer;
  // With 0.2 of its one-second life left, the particle is at age 0.8, past the curve's last key,
  // so the curve gives 1 and the share still to go is 1 - 1 = 0.
  fixer.ani = plat::AnimationCurve::Linear(0, 0, 0.5f, 1);  // at 1 from half-way on
  plat::Particle p;
  p.startLifetime = 1;
  p.remainingLifetime = 0.2f;
  p.position = {1, 1, 0};
  fixer.Pull(p, {0, 0, 0}, 0.02f);
  EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
  // At age zero the curve gives 0, so the particle must not move at all, and the comparison is
  // exact.
  plat::Particle fresh;
  fresh.startLifetime = 1;
  fresh.remainingLifetime = 1;
  fresh.position = {1, 1, 0};
  fixer.Pull(fresh, {0, 0, 0}, 0.02f);
  EXPECT_EQ(fresh.position.x, 1.0f) << "a particle whose life has just begun is left alone";
}

}  // namespace
}  // namespace tangent

namespace tangent {
namespace {

// The circles' jump preview is the flight the physics really gives: a body of mass 1 under the
// pull alone, with no engine gravity and no drag.
TEST_F(OverlayLevel, TheJumpPreviewIsTheSimulatedFlight) {
  Start(Map(BallRec(0, 1.2f) + "," + CircleRec(1, 0, 0.5f, 10, 8)));
  ASSERT_TRUE(WaitForCapture());
  Frames(40);
  Circle& c = *fight_->_circleList.front();
  const auto preview = c.GetPath();
  // Released at -45 degrees: the tap is taken on the next frame, so start one step early.
  const float turn = ball().omigaW() * (1.0f / 60.0f) / Ball::_STANDAR_TIME_DT;
  ball().PlaceOnOrbit(c, -0.78539819f - turn);
  Frames(1);
  // The tap is queued but no frame runs yet, so the position read next is still the one on the
  // orbit and can be compared with the first preview point.
  engine_->input().PointerDown({640, 360});
  engine_->input().PointerUp({640, 360});
  const plat::Vec3 start = ball().transform().position();
  EXPECT_NEAR(start.x, preview[0].x, 1e-4f);
  EXPECT_NEAR(start.y, preview[0].y, 1e-4f);
  // Every 1/30 s (two frames) the ball should be at the next preview point. The body moves in
  // 0.02 s physics steps, so at a frame it can be up to one step (about 0.02 units at this
  // speed) behind; measured, the two stay within 0.0095 units over the first second.
  Frames(1);  // the release frame
  double worst = 0;
  // Point k belongs to k/30 s after the release, so 30 rounds compare the first of the preview's
  // two seconds. The largest gap is kept, not the last, so a brief drift counts too.
  for (int k = 1; k <= 30; ++k) {
    Frames(2);
    const plat::Vec3 p = ball().transform().position();
    worst = std::max(worst, static_cast<double>(std::hypot(p.x - preview[static_cast<std::size_t>(k)].x, p.y - preview[static_cast<std::size_t>(k)].y)));
  }
  EXPECT_LT(worst, 0.015) << "preview and flight part by " << worst;
}

}  // namespace
}  // namespace tangent

namespace tangent {
namespace {

// A retry makes every circle fresh again: circles spent by captures in the earlier attempt link
// again in the next one.
TEST_F(OverlayLevel, ARetryMakesEveryCircleFreshSoSpentCirclesLinkAgain) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5) + "," + CircleRec(2, 1, 0, 10, 5) + "," + CircleRec(3, 2, 0, 10, 5)));
  Frames(60);
  auto& l = fight_->_circleList;
  ASSERT_EQ(l.size(), 3u);
  ASSERT_EQ(fight_->LinkCircleLine(*l[0], *l[2]), 3) << "the first attempt spends all three";
  fight_->Replay();
  Frames(60);
  for (Circle* c : l) EXPECT_EQ(c->addScore, 1) << "circle " << c->objId << " is fresh";
  EXPECT_EQ(fight_->LinkCircleLine(*l[0], *l[2]), 3) << "the retry links them again";
}

// Ten seconds of flight without a capture cost a life, counted from the last capture: a
// capture at 9.9 s of flight starts the clock again.
TEST_F(OverlayLevel, TheFlightClockStartsAgainAtEveryCapture) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  Frames(40);
  Circle& circle = *fight_->_circleList.front();
  auto flyFor = [&](int frames) {
    for (int i = 0; i < frames && ball().curLife == 3; ++i) {
      fight_->gForce = 0;  // a flight with no pull never falls below the playfield
      Frames(1);
    }
  };
  ball().PlaceOnOrbit(circle, -1.5707964f);
  Tap();
  ASSERT_FALSE(ball().isHit);
  flyFor(593);  // 9.9 s of flight with the tap's frame
  ASSERT_EQ(ball().curLife, 3);
  ball().TransToRroundMove(circle);  // caught
  Frames(1);
  ball().OnJump();
  ASSERT_FALSE(ball().isHit);
  flyFor(300);  // 5 s more: 14.9 s since the first release
  EXPECT_EQ(ball().curLife, 3) << "the capture at 9.9 s restarted the clock";
  flyFor(400);
  EXPECT_EQ(ball().curLife, 2) << "ten seconds after the capture the flight costs a life";
}

// The end line counts once per attempt, however often the ball touches it.
TEST_F(OverlayLevel, TheEndLineCountsOncePerAttemptEvenWhenTouchedTwice) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  ASSERT_TRUE(WaitForCapture());
  ASSERT_TRUE(fight_->isPlaying);
  auto* line = fight_->_endLine->GetComponent<EndLine>();
  ASSERT_NE(line, nullptr);
  auto* ballCollider = ball().gameObject().GetComponent<plat::Collider>();
  ASSERT_NE(ballCollider, nullptr);
  line->OnTriggerEnter(*ballCollider);
  line->OnTriggerEnter(*ballCollider);
  Frames(150);
  EXPECT_EQ(fight_->passCount, 1);
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), 2) << "level 1 passed once";
  const std::vector<std::string> opened = FightWindows::Opened();
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "WIN"), 1);
}

TEST_F(OverlayLevel, SpaceEnterAndAPadsATapLikeATouch) {
  Start(Map(BallRec(0, 1) + "," + CircleRec(1, 0, 0, 10, 5)));
  struct Press {
    const char* what;
    std::function<void()> down, up;
  };
  plat::InputState& in = engine_->input();
  const Press presses[] = {
      {"Space", [&] { in.KeyDown(plat::Keys::Space); }, [&] { in.KeyUp(plat::Keys::Space); }},
      {"Enter", [&] { in.KeyDown(plat::Keys::Return); }, [&] { in.KeyUp(plat::Keys::Return); }},
      {"a pad's A", [&] { in.PadButtonDown(plat::PadButtons::A); }, [&] { in.PadButtonUp(plat::PadButtons::A); }},
  };
  for (const Press& press : presses) {
    ASSERT_TRUE(WaitForCapture());
    Frames(40);  // past the jump lock
    ball().PlaceOnOrbit(*fight_->_circleList.front(), 0);
    press.down();
    Frames(1);
    press.up();
    EXPECT_FALSE(ball().isHit) << press.what;
    // Back onto the circle for the next key.
    ball().PlaceOnOrbit(*fight_->_circleList.front(), 0);
    Frames(1);
  }
}

}  // namespace
}  // namespace tangent
