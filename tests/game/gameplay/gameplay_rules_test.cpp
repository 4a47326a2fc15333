// The gameplay's rules that hold without a running level: map choice, map records, angles,
// the jump preview, and a whole level built from the packaged maps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/user_data_mgr.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "game/gameplay/map_data.h"
#include "game/localisation/game_text.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/windows/info_tip_window.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/setup/standard_modules.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/storage/preferences.h"
#include "testkit/faulty_disk.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Levels 1 to 18 each have their own map. Past that the answer is map 6 whatever the distance: 19,
// 25 and 1000 all give 6, so the level number is not wrapped by a remainder, which would tell 19
// from 25.
TEST(MapChoice, LevelsPastTheLastMapStartOnTheFirstLoopMap) {
  const std::pair<int, int> cases[] = {{1, 1}, {6, 6}, {18, 18}, {19, 6}, {25, 6}, {1000, 6}};
  for (auto [level, map] : cases) EXPECT_EQ(Fight::MapForLevel(level), map) << "level " << level;
}

// The written text is compared whole, so field order, the ".0" on whole floats and the default
// name of an unnamed map are all part of the format.
TEST(MapRecords, WriteOneLineInFieldOrderAndReadAnyOrder) {
  MapData m;
  m.mapId = 3;
  m.endx = 41.5f;
  MapobjData ball;
  ball.x = -1.2f, ball.y = 1.6f, ball.scale = 1, ball.typeValue = 1, ball.typeName = "Ball";
  m.mobjList.push_back(ball);
  EXPECT_EQ(MapToJson(m),
            "{\"mapId\":3,\"mapName\":\"未命名\",\"endx\":41.5,\"endy\":0.0,\"mobjList\":[{\"id\":0,\"x\":-1.2,\"y\":1.6,\"z\":0.0,\"eAngleZ\":0.0,"
            "\"scale\":1.0,\"length\":0.0,\"typeValue\":1,\"speed\":0.0,\"typeName\":\"Ball\"}]}");
  MapData back;
  std::string error;
  // The list comes before the id here, "extra" is an unknown key, and most fields are absent.
  // Reading passes over the unknown key and leaves absent fields at their defaults.
  ASSERT_TRUE(MapFromJson(" { \"mobjList\": [ {\"typeName\":\"circle\", \"x\": 2} ], \"mapId\": 7, \"extra\": 1 }", back, &error)) << error;
  EXPECT_EQ(back.mapId, 7);
  EXPECT_EQ(back.mapName, "未命名");
  ASSERT_EQ(back.mobjList.size(), 1u);
  EXPECT_FALSE(ParseObjTypeName(back.mobjList[0].typeName).has_value()) << "type names are case-sensitive";
}

// Two stages find faults: MapFromJson refuses broken syntax and wrong value types, while
// ProblemOfMap judges a map that is already in memory and returns an empty string when it has no
// complaint.
TEST(MapRecords, BadMapsSayWhatIsWrong) {
  MapData m;
  std::string error;
  EXPECT_FALSE(MapFromJson("not json", m, &error));
  EXPECT_FALSE(MapFromJson("{\"mapId\":\"x\"}", m, &error));
  EXPECT_NE(error.find("mapId"), std::string::npos) << error;
  MapData far;
  far.mobjList.resize(1);
  far.mobjList[0].x = 1e9f;
  EXPECT_NE(ProblemOfMap(far), "");
  MapData many;
  // One object over the limit, the smallest count that must be refused.
  many.mobjList.resize(kMaxMapObjects + 1);
  EXPECT_NE(ProblemOfMap(many).find("objects"), std::string::npos);
  EXPECT_EQ(ProblemOfMap(MapData{}), "");
}

// The angle is signed and stays within half a turn: straight up gives pi/2, and down-left gives
// -3pi/4 rather than 5pi/4.
TEST(Angles, RadSignedIsTheDirectionCounterClockwiseFromX) {
  EXPECT_NEAR(Fight::RadSigned({0, 1, 0}, {1, 0, 0}, {0, 0, -1}), 1.5707964f, 1e-6f);
  EXPECT_NEAR(Fight::RadSigned({-1, -1, 0}, {1, 0, 0}, {0, 0, -1}), -2.3561945f, 1e-6f);
}

// A level of the packaged maps in a headless engine, the way the game runs it.
class Level : public ::testing::Test {
 protected:
  void Start(int level) {
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.startLevel = level;
    engine_ = std::make_unique<testkit::GameEngine>(c);
    engine_->LoadScene("GameScen");
    Frames(2);
    fight_ = Fight::Instance();
    ASSERT_NE(fight_, nullptr);
    ASSERT_NE(fight_->ball, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  std::unique_ptr<testkit::StandardEngine> engine_;
  Fight* fight_ = nullptr;
};

// A fresh start at 25 enters the loop at map 6, but play moves on from the current map, so level
// 26 gets map 7 instead of starting the loop again.
TEST_F(Level, Level25PlaysMap6AndTheNextLevelMap7) {
  Start(25);
  EXPECT_EQ(fight_->_curLevelNum, 25);
  EXPECT_EQ(fight_->_curMapId, 6);
  fight_->PlayNextLevel();
  EXPECT_EQ(fight_->_curLevelNum, 26);
  EXPECT_EQ(fight_->_curMapId, 7);
}

// The last level a run can reach is followed by itself: passing it, skipping it and the next
// level all stay on it, and nothing wraps round to a negative level.
TEST_F(Level, TheLastLevelIsFollowedByItself) {
  Start(UserDataMgr::MAX_LEVEL);
  fight_->isPlaying = true;
  fight_->OnPassGame();
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), UserDataMgr::MAX_LEVEL);
  fight_->PlayNextLevel();
  EXPECT_EQ(fight_->_curLevelNum, UserDataMgr::MAX_LEVEL);
  fight_->OnVideoSkipClose(true);
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), UserDataMgr::MAX_LEVEL);
  EXPECT_EQ(fight_->_curLevelNum, UserDataMgr::MAX_LEVEL);
}

// A disk that fills up stops the next level from being stored: the player hears it in an info
// tip at the start of the next attempt, once a run, and plays on.
TEST(ProgressNotSaved, AFullDiskIsToldOnceARunAtTheNextAttempt) {
  testkit::TempDir dir;
  testkit::FaultyDisk disk("prefs.sqlite");
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.memoryPreferences = false;
  c.dataDir = (dir / "data").string();
  c.startLevel = 2;
  testkit::GameEngine engine(c);
  ASSERT_TRUE(plat::Prefs().Durable());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  };
  engine.LoadScene("GameScen");
  frames(60);
  Fight* fight = Fight::Instance();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::INFO_TIP), nullptr) << "level 2 was stored";

  disk.SetFull(true);
  fight->isPlaying = true;
  fight->OnPassGame();
  EXPECT_EQ(plat::Prefs().GetInt("curLevel"), 2) << "the disk is full";
  fight->PlayNextLevel();
  frames(60);
  auto tip = std::dynamic_pointer_cast<InfoTipWindow>(WindowManager::GetWindow(WindowId::INFO_TIP));
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->uiPanel, nullptr);
  EXPECT_EQ(tip->uiPanel->panel->txtInfo->text(), GameText::UI_12());
  EXPECT_EQ(fight->_curLevelNum, 3) << "the game plays on";
  tip->Close();
  frames(30);

  fight->isPlaying = true;
  fight->OnPassGame();
  fight->PlayNextLevel();
  frames(60);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::INFO_TIP), nullptr) << "once a run";
  EXPECT_EQ(fight->_curLevelNum, 4);
}

TEST_F(Level, TheBallFallsOntoTheFirstCircleAndOrbitsOnTheSumOfRadii) {
  Start(1);
  // At 60 frames a second this waits at most ten seconds, and it stops on the capture frame so the
  // checks see the orbit just begun.
  for (int i = 0; i < 600 && !fight_->ball->isHit; ++i) Frames(1);
  ASSERT_TRUE(fight_->ball->isHit);
  Circle* c = fight_->ball->curHitCircle();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, fight_->_firstCircle);
  // 0.05 is the ball's size. Sizes are diameters, so half their sum is the distance between the
  // two centres.
  EXPECT_FLOAT_EQ(fight_->ball->distR(), (0.05f + c->transform().localScale().x) * 0.5f);
  EXPECT_EQ(c->addScore, 0) << "a capture spends the circle";
  EXPECT_TRUE(fight_->isPlaying);
}

TEST_F(Level, ATapInsideTheJumpLockDoesNothing) {
  Start(1);
  for (int i = 0; i < 600 && !fight_->ball->isHit; ++i) Frames(1);
  ASSERT_TRUE(fight_->ball->isHit);
  // This tap comes on the capture frame itself, with none of the lock elapsed. Forty frames later
  // about 0.67 s have passed and the same call releases the ball.
  fight_->OnTouchUp();
  EXPECT_TRUE(fight_->ball->isHit);
  Frames(40);  // past 0.5 s
  fight_->OnTouchUp();
  EXPECT_FALSE(fight_->ball->isHit);
  EXPECT_FLOAT_EQ(fight_->gForce, -0.8f);
}

TEST_F(Level, LosingEveryLifeListsTheCirclesAndOpensTheLostWindow) {
  Start(1);
  for (int i = 0; i < 600 && !fight_->ball->isHit; ++i) Frames(1);
  ASSERT_TRUE(fight_->ball->isHit);
  // Read before the losses, because the ball's current circle can change once lives are lost.
  const int id = fight_->ball->curHitCircle()->objId;
  for (int life = 0; life < 3; ++life) {
    fight_->ball->DecreceLife();
    // Each loss gets 200 frames, over three seconds, to play out before the next is reported.
    Frames(200);
  }
  EXPECT_EQ(fight_->ball->curLife, 0);
  const std::string one = std::to_string(id) + ",";
  EXPECT_EQ(fight_->ball->deathList().substr(0, one.size()), one);
  EXPECT_EQ(fight_->ball->deathCount(), 1);
  EXPECT_TRUE(FightWindows::IsOpened(FightWindowId::LOST));
}

TEST_F(Level, AReleasedBallIsNotCaughtAgainByTheCircleItLeavesButIsByTheNext) {
  Start(1);
  for (int i = 0; i < 600 && !fight_->ball->isHit; ++i) Frames(1);
  ASSERT_TRUE(fight_->ball->isHit);
  Frames(40);  // past the jump lock
  Circle* left = fight_->ball->curHitCircle();
  fight_->OnTouchUp();
  Frames(1);
  ASSERT_FALSE(fight_->ball->isHit);
  // The physics may report the rim it rode as a fresh touch in the first step of the flight.
  plat::Collision touch;
  touch.gameObject = &left->gameObject();
  fight_->ball->OnCollisionEnter(touch);
  EXPECT_FALSE(fight_->ball->isHit) << "the tap would be lost";
  Circle* next = fight_->_circleList[1] == left ? fight_->_circleList[2] : fight_->_circleList[1];
  touch.gameObject = &next->gameObject();
  fight_->ball->OnCollisionEnter(touch);
  EXPECT_TRUE(fight_->ball->isHit);
  EXPECT_EQ(fight_->ball->curHitCircle(), next);
}

// "TAP TO START" opens half a second into the level; a run that starts in the gameplay scene
// (no home window before it) still draws it with its pictures.
TEST_F(Level, StartedDirectlyTheSceneShowsTapToStartWithItsPictures) {
  testkit::LogRecorder log;
  Start(1);
  Frames(60);
  EXPECT_TRUE(FightWindows::IsOpened(FightWindowId::RESTART));
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "has no source"), 0);
}

TEST_F(Level, SpaceEnterAndThePadsACloseTapToStartAsATapOnTheScreenDoes) {
  for (int key : {static_cast<int>(plat::Keys::Space), static_cast<int>(plat::Keys::Return), -1}) {
    engine_.reset();  // one engine at a time
    Start(1);
    Frames(60);
    ASSERT_TRUE(FightWindows::IsOpened(FightWindowId::RESTART));
    if (key < 0) engine_->input().PadButtonDown(plat::PadButtons::A);
    else engine_->input().KeyDown(static_cast<plat::KeyCode>(key));
    Frames(1);
    if (key < 0) engine_->input().PadButtonUp(plat::PadButtons::A);
    else engine_->input().KeyUp(static_cast<plat::KeyCode>(key));
    Frames(60);
    EXPECT_FALSE(FightWindows::IsOpened(FightWindowId::RESTART)) << (key < 0 ? "the pad's A" : "a key");
  }
}

// After a revive the lives counter counts up, one at a time, to the lives the ball has.
TEST_F(Level, AfterAReviveTheLivesCounterCountsUpToTheBallsLives) {
  Start(1);
  for (int i = 0; i < 600 && !fight_->ball->isHit; ++i) Frames(1);
  ASSERT_TRUE(fight_->ball->isHit);
  for (int life = 0; life < 3; ++life) {
    fight_->ball->DecreceLife();
    Frames(200);
  }
  ASSERT_TRUE(FightWindows::IsOpened(FightWindowId::LOST));
  ASSERT_EQ(fight_->txtBallCount->text, "x0");
  fight_->OnVideoReviveClose(true);
  std::vector<std::string> shown;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const std::string& text = fight_->txtBallCount->text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  EXPECT_EQ(fight_->ball->curLife, 3);
  EXPECT_EQ(shown, (std::vector<std::string>{"x1", "x2", "x3"}));
}

// Levels 17 and 18 play maps 17 and 18; the level after 18 plays the loop's first map.
TEST_F(Level, PassingMap17LeadsToMap18AndMap18ToTheLoopsFirstMap) {
  Start(17);
  EXPECT_EQ(fight_->_curMapId, 17);
  fight_->PlayNextLevel();
  EXPECT_EQ(fight_->_curLevelNum, 18);
  EXPECT_EQ(fight_->_curMapId, 18);
  fight_->PlayNextLevel();
  EXPECT_EQ(fight_->_curLevelNum, 19);
  EXPECT_EQ(fight_->_curMapId, 6);
}

TEST_F(Level, TheJumpPreviewIs61PointsFromTheMinus45DegreePoint) {
  Start(1);
  // The preview needs no capture, since it is worked out from the circle alone. Its points are
  // 1/30 s apart, so 61 of them cover two seconds of flight.
  Circle* c = fight_->_circleList.front();
  auto path = c->GetPath();
  ASSERT_EQ(path.size(), 61u);
  // The first point is the -45 degree point of the orbit.
  const float r = (c->transform().localScale().x + 0.05f) * 0.5f * 0.70710677f;
  EXPECT_NEAR(path[0].x, c->transform().position().x + r, 1e-5f);
  EXPECT_NEAR(path[0].y, c->transform().position().y - r, 1e-5f);
}

}  // namespace
}  // namespace tangent
