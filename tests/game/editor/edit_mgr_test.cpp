// The editor scene "EditTest" with its maps folder in a temporary folder: the panel's
// operations and labels, drawn boards, the writer's numbering, saving with the checker's
// verdict, the bad inputs, and undo and redo of drawn boards and deletions.
#include "game/editor/edit_mgr.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>

#include <imgui.h>
#include <imgui_internal.h>

#include "game/core/user_data_mgr.h"
#include "game/editor/draw_line_mgr.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/level_pieces.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// A small map: a ball over two circles and the end line at x 6.
const char* kSmallMap =
    "{\"mapId\":2,\"mapName\":\"small\",\"endx\":6.0,\"endy\":0.0,\"mobjList\":["
    "{\"id\":0,\"x\":-1.2,\"y\":1.5,\"typeValue\":1,\"scale\":1.0,\"typeName\":\"Ball\"},"
    "{\"id\":1,\"x\":-1.2,\"y\":0.3,\"scale\":16.0,\"speed\":8.0,\"typeName\":\"Circle\"},"
    "{\"id\":2,\"x\":0.5,\"y\":0.4,\"scale\":14.0,\"speed\":7.0,\"typeName\":\"Circle\"}]}";

class Editor : public ::testing::Test {
 protected:
  Editor() {
    dir_.Write("maps/map2.json", kSmallMap);
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.mapsDir = (dir_ / "maps").string();
    c.dataDir = (dir_ / "data").string();
    engine_ = std::make_unique<testkit::GameEngine>(c);
    plat::Log::SetEcho(false);
    engine_->LoadScene("EditTest");
    Frames(2);
    edit_ = EditMgr::Instance();
    fight_ = Fight::Instance();
    // Saves in these tests are not about the checker: it answers at once.
    if (edit_) edit_->mapChecker = [this](const MapData& m) {
      checked_.push_back(MapToJson(m));
      return verdict_;
    };
    verdict_.ran = verdict_.passable = true;
    verdict_.taps = 3;
  }
  ~Editor() override {
    engine_.reset();
    plat::Log::SetEcho(true);
  }
  void SetUp() override {
    ASSERT_NE(edit_, nullptr);
    ASSERT_NE(fight_, nullptr);
    ASSERT_TRUE(edit_->openEditor);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  void Load(const std::string& number) {
    edit_->OnChangeInputfild(number);
    Frames(2);  // objects of the old level go at the end of the frame
  }
  std::vector<MapobjData> Records(const std::string& typeName) {
    std::vector<MapobjData> out;
    for (const MapobjData& r : edit_->CurrentLevelMap().mobjList)
      if (r.typeName == typeName) out.push_back(r);
    return out;
  }
  std::string SavedText(int map) { return testkit::ReadFile(dir_ / "maps" / ("map" + std::to_string(map) + ".json")); }

  testkit::TempDir dir_;
  std::unique_ptr<testkit::StandardEngine> engine_;
  EditMgr* edit_ = nullptr;
  Fight* fight_ = nullptr;
  MapVerdict verdict_;
  std::vector<std::string> checked_;
};

TEST_F(Editor, TheModeButtonCyclesThroughItsLabelsAndTestModeEndsTheMode) {
  struct Step {
    int mode;
    const char* element;
    const char* status;
  } cycle[] = {{1, "弹快", "完成后请点我"}, {2, "长轨", "起点终点一线"}, {0, "切换", "状态"}};
  for (const Step& s : cycle) {
    edit_->OnClickSwitchObj();
    EXPECT_EQ(edit_->_objType, s.mode);
    EXPECT_EQ(edit_->txtElement, s.element);
    EXPECT_EQ(edit_->txtEditStatu, s.status);
  }
  edit_->OnClickSwitchObj();
  edit_->OnClickTest();
  EXPECT_TRUE(edit_->canTest);
  EXPECT_EQ(edit_->txtCan, "测试：ON");
  EXPECT_FLOAT_EQ(fight_->_CAM_FLLOW_LEN, 0.95f);
  EXPECT_EQ(edit_->_objType, 0);
  EXPECT_EQ(edit_->txtElement, "切换");
  EXPECT_EQ(edit_->txtEditStatu, "状") << "CloseType's label is not the mode 0 one";
  edit_->OnClickTest();
  EXPECT_EQ(edit_->txtCan, "测试：OFF");
  EXPECT_FLOAT_EQ(fight_->_CAM_FLLOW_LEN, 100.0f) << "the follow is in effect off while test play is off";
  EXPECT_FALSE(fight_->isPlaying);
}

// In the editor a tap places and draws; it reaches the ball only in test mode.
TEST_F(Editor, TapsReachTheBallOnlyInTestMode) {
  auto tap = [&] {
    engine_->input().PointerDown({900, 500});
    Frames(1);
    engine_->input().PointerUp({900, 500});
    Frames(1);
  };
  // The ball on its first circle's orbit, in play: a tap that reaches it releases it.
  auto onOrbitInPlay = [&] {
    Frames(120);  // the level's intro
    fight_->ball->PlaceOnOrbit(*fight_->_circleList.front(), 0);
    fight_->isPlaying = true;
    Frames(1);
    return fight_->ball->isHit;
  };
  Load("2");
  ASSERT_NE(fight_->ball, nullptr);
  ASSERT_TRUE(onOrbitInPlay());
  tap();
  EXPECT_TRUE(fight_->ball->isHit) << "out of test mode the ball stays on its orbit";
  edit_->OnClickTest();
  ASSERT_TRUE(edit_->canTest);
  ASSERT_TRUE(onOrbitInPlay());
  tap();
  EXPECT_FALSE(fight_->ball->isHit) << "in test mode a tap releases the ball";
}

TEST_F(Editor, AChainLaysBoardsPointThreeApartTowardEachRelease) {
  edit_->OnClickSwitchObj();
  EXPECT_EQ(edit_->AddBounceBoardAt({0, 0, 0}), nullptr) << "the first release only starts the chain";
  plat::GameObject* first = edit_->AddBounceBoardAt({1, 0, 0});
  plat::GameObject* second = edit_->AddBounceBoardAt({1, 0, 0});
  ASSERT_TRUE(first && second);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, 0.15f);
  EXPECT_FLOAT_EQ(first->transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(first->transform().localRotation(), 0.0f);
  EXPECT_FLOAT_EQ(second->transform().localPosition().x, 0.45f);
  // A release on the chain's end has no direction: refused, the chain is unchanged.
  const auto chain = edit_->lineList;
  EXPECT_EQ(edit_->AddBounceBoardAt(chain.back()), nullptr);
  EXPECT_NE(edit_->statusMessage.find("no direction"), std::string::npos);
  EXPECT_EQ(edit_->lineList.size(), chain.size());
  EXPECT_EQ(Records("BounceBoard").size(), 2u);

  // The status button ends the chain: the next one starts afresh, here upward.
  edit_->OnClickOk();
  EXPECT_EQ(edit_->txtEditStatu, "完成，请继续");
  EXPECT_TRUE(edit_->lineList.empty());
  edit_->AddBounceBoardAt({0, 0, 0});
  plat::GameObject* up = edit_->AddBounceBoardAt({0, 1, 0});
  ASSERT_TRUE(up);
  EXPECT_FLOAT_EQ(up->transform().localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(up->transform().localPosition().y, 0.15f);
  EXPECT_FLOAT_EQ(up->transform().localRotation(), 90.0f);
  EXPECT_EQ(fight_->_bounceBoardList.size(), 0u) << "drawn boards are not the level controller's";
}

TEST_F(Editor, ARightButtonReleaseEndsTheChainInBounceModeOnly) {
  edit_->OnClickSwitchObj();
  edit_->AddBounceBoardAt({0, 0, 0});
  edit_->AddBounceBoardAt({1, 0, 0});
  ASSERT_EQ(edit_->lineList.size(), 2u);
  auto rightClick = [this] {
    engine_->input().PointerDown({1200, 700}, 0, 1);
    Frames(1);
    engine_->input().PointerUp({1200, 700}, 0, 1);
    Frames(1);
  };
  rightClick();
  EXPECT_TRUE(edit_->lineList.empty());
  EXPECT_EQ(edit_->txtEditStatu, "完成，请继续");
  // In path mode it is nothing: no stroke, no confirmation, the mode's label stays.
  edit_->OnClickSwitchObj();
  rightClick();
  EXPECT_EQ(edit_->txtEditStatu, "起点终点一线");
  EXPECT_TRUE(Records("PathBoard").empty());
}

TEST_F(Editor, APathStrokeIsOneBoardFromItsStartToItsRelease) {
  edit_->OnClickSwitchObj();
  edit_->OnClickSwitchObj();
  edit_->BeginStrokeAt({1, 1, 0});
  plat::GameObject* board = edit_->AddPathBoardTo({1, 3, 0});
  ASSERT_TRUE(board);
  EXPECT_EQ(edit_->txtEditStatu, "完成，继续两点一线");
  auto rec = Records("PathBoard");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_FLOAT_EQ(rec[0].x, 1);
  EXPECT_FLOAT_EQ(rec[0].y, 1);
  EXPECT_FLOAT_EQ(rec[0].eAngleZ, 270);
  EXPECT_FLOAT_EQ(rec[0].length, 2);
  EXPECT_TRUE(edit_->_pointList.empty());
  // A stroke that ends where it began makes no board.
  edit_->BeginStrokeAt({2, 2, 0});
  EXPECT_EQ(edit_->AddPathBoardTo({2, 2, 0}), nullptr);
  EXPECT_FALSE(edit_->statusMessage.empty());
  EXPECT_EQ(Records("PathBoard").size(), 1u);
}

TEST_F(Editor, TheStatusButtonSavesThePlayersLevelAsOne) {
  UserDataMgr::inst().saveLevel(7);
  ASSERT_EQ(UserDataMgr::inst().getCurLevel(), 7);
  edit_->OnClickOk();
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 1);
}

TEST_F(Editor, TheWriterNumbersChildrenInOrderAndTheBallUsesUpANumber) {
  Load("2");
  ASSERT_EQ(fight_->_circleList.size(), 2u);
  plat::Transform& root = fight_->transform();
  plat::GameObject& heart = engine_->scene().CreateObject("Heart", &root);
  heart.AddComponent<Heart>();
  plat::GameObject& ball = fight_->ball->gameObject();
  plat::GameObject& c1 = fight_->_circleList[0]->gameObject();
  plat::GameObject& c2 = fight_->_circleList[1]->gameObject();
  struct Case {
    std::vector<plat::GameObject*> order;
    std::vector<std::string> types;
    std::vector<int> ids;
  } cases[] = {
      {{&ball, &c1, &c2, &heart}, {"Ball", "Circle", "Circle", "Heart"}, {0, 1, 2, 3}},
      {{&c1, &ball, &c2, &heart}, {"Circle", "Ball", "Circle", "Heart"}, {0, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    for (plat::GameObject* go : c.order) go->transform().SetAsLastSibling();
    // The other children of the root (the end line, effects) are not written and move no number.
    std::vector<std::string> types;
    std::vector<int> ids;
    for (const MapobjData& r : edit_->CurrentLevelMap().mobjList) {
      types.push_back(r.typeName);
      ids.push_back(r.id);
    }
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(ids, c.ids);
  }
  // The ball's record is its saved start: moved and refreshed, it is written where it now is.
  ball.transform().SetLocalPosition({0.5f, 2.25f, 0});
  fight_->RefreshAllEditObj();
  const auto balls = Records("Ball");
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_FLOAT_EQ(balls[0].x, 0.5f);
  EXPECT_FLOAT_EQ(balls[0].y, 2.25f);
}

TEST_F(Editor, EveryPackagedMapSavedUneditedIsTheSameBytes) {
  // The folder has none of them (map2 aside, the fixture's own): each packaged map is loaded,
  // left alone and saved.
  for (int n = 1; n <= 18; ++n) {
    if (n == 2) continue;
    Load(std::to_string(n));
    ASSERT_FALSE(fight_->_circleList.empty()) << n;
    Frames(150);  // the intro has run
    edit_->saveMapDataToFile();
    auto packaged = plat::Resources::Find("StageData/map" + std::to_string(n), {".json"});
    ASSERT_TRUE(packaged);
    const std::string want = testkit::ReadFile(*packaged);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(SavedText(n), want) << "map" << n;
    EXPECT_EQ(edit_->statusMessage, "saved map" + std::to_string(n));
  }
}

TEST_F(Editor, TheCheckerSeesTheMapThatIsSavedAndAnUnpassableOneIsStillSavedWithAWarning) {
  Load("2");
  edit_->OnClickSwitchObj();
  edit_->AddBounceBoardAt({2, 0, 0});
  edit_->AddBounceBoardAt({3, 0, 0});
  verdict_ = {};
  verdict_.ran = true;
  verdict_.why = "no release reaches the end line";
  edit_->_curMapID = 5;  // saving writes the editor's map number, whatever the loaded map's
  edit_->saveMapDataToFile();
  ASSERT_EQ(checked_.size(), 1u);
  EXPECT_EQ(SavedText(5), checked_[0] + "\n");
  EXPECT_NE(SavedText(5).find("\"mapId\":5,"), std::string::npos);
  EXPECT_NE(edit_->statusMessage.find("cannot pass it: no release reaches the end line"), std::string::npos) << edit_->statusMessage;
  EXPECT_EQ(SavedText(2), kSmallMap) << "only the map being saved is written";
}

TEST_F(Editor, PlusAndMinusStepTheMapNumberNeverBelowOne) {
  ASSERT_EQ(edit_->_curMapID, 1);
  edit_->OnclickMinu();
  EXPECT_EQ(edit_->_curMapID, 1);
  EXPECT_EQ(edit_->inputfild, "1");
  edit_->OnclickAdd();
  Frames(2);
  EXPECT_EQ(edit_->_curMapID, 2);
  EXPECT_EQ(edit_->inputfild, "2");
  EXPECT_EQ(fight_->_curLevelNum, 2);
  EXPECT_EQ(fight_->_circleList.size(), 2u) << "the folder's map2, not the packaged one";
  // Past the last map there is no file: the number moves on (a save writes it), the level stays.
  Load("18");
  const std::size_t circles = fight_->_circleList.size();
  edit_->OnclickAdd();
  Frames(2);
  EXPECT_EQ(edit_->_curMapID, 19);
  EXPECT_EQ(fight_->_circleList.size(), circles);
  EXPECT_EQ(fight_->_curLevelNum, 18);
  edit_->OnclickMinu();
  Frames(2);
  EXPECT_EQ(edit_->_curMapID, 18);
}

TEST_F(Editor, TheMapFieldTakesDigitsOnly) {
  Load("2");
  const std::string before = MapToJson(edit_->CurrentLevelMap());
  for (const std::string bad : {"3a", "", " 3", "-1", "0", "+3", "99999999999", "３"}) {
    edit_->statusMessage.clear();
    edit_->OnChangeInputfild(bad);
    Frames(1);
    EXPECT_EQ(edit_->_curMapID, 2) << bad;
    EXPECT_EQ(edit_->inputfild, "2") << bad;
    EXPECT_NE(edit_->statusMessage.find("digits only"), std::string::npos) << bad;
  }
  EXPECT_EQ(MapToJson(edit_->CurrentLevelMap()), before);
}

TEST_F(Editor, AMissingMapLeavesTheLevelAndAnEmptyOrBrokenFileGivesAnEmptyLevelUntouched) {
  Load("2");
  testkit::LogRecorder log;
  Load("77");
  EXPECT_TRUE(log.Has(plat::LogLevel::Error, "文件不存在,请先保存生成文件：  map77"));
  EXPECT_EQ(fight_->_circleList.size(), 2u) << "the level stays as it was";

  for (const char* text : {"", "{\"mapId\":4,\"mobjList\":[{\"typeName\":"}) {
    dir_.Write("maps/map4.json", text);
    Load("2");
    Load("4");
    EXPECT_EQ(edit_->_curMapID, 4);
    EXPECT_TRUE(fight_->_circleList.empty()) << text;
    EXPECT_NE(edit_->statusMessage.find("an empty level for map4"), std::string::npos) << edit_->statusMessage;
    Frames(30);
    EXPECT_EQ(SavedText(4), text) << "the file is kept until the developer saves";
  }
  edit_->saveMapDataToFile();
  MapData saved;
  ASSERT_TRUE(MapFromJson(SavedText(4), saved, nullptr));
  EXPECT_EQ(saved.mapId, 4);
}

TEST_F(Editor, UndoAndRedoTakeBackDrawnBoardsAndDeletions) {
  Load("2");
  const std::string loaded = MapToJson(edit_->CurrentLevelMap());
  edit_->OnClickSwitchObj();
  edit_->AddBounceBoardAt({2, 0, 0});
  plat::GameObject* b1 = edit_->AddBounceBoardAt({3, 0, 0});
  plat::GameObject* b2 = edit_->AddBounceBoardAt({3, 0, 0});
  edit_->OnClickOk();
  edit_->OnClickSwitchObj();
  edit_->BeginStrokeAt({1, 1, 0});
  plat::GameObject* path = edit_->AddPathBoardTo({1, 3, 0});
  ASSERT_TRUE(b1 && b2 && path);
  const std::string drawn = MapToJson(edit_->CurrentLevelMap());
  EXPECT_EQ(edit_->history().size(), 3u);

  EXPECT_TRUE(edit_->UndoEdit());
  EXPECT_TRUE(Records("PathBoard").empty());
  EXPECT_TRUE(edit_->UndoEdit());
  EXPECT_EQ(Records("BounceBoard").size(), 1u);
  EXPECT_FALSE(b2->activeSelf());
  EXPECT_TRUE(edit_->RedoEdit());
  EXPECT_TRUE(edit_->RedoEdit());
  EXPECT_FALSE(edit_->RedoEdit());
  EXPECT_EQ(MapToJson(edit_->CurrentLevelMap()), drawn) << "redo puts the same boards back in the same order";

  // Deleting a loaded circle takes it out of the level and of the controller's list; undo puts
  // it back where it was, so the saved numbering is the same.
  Circle* circle = fight_->_circleList[0];
  ASSERT_TRUE(edit_->DeleteLevelObject(circle->gameObject()));
  EXPECT_EQ(fight_->_circleList.size(), 1u);
  EXPECT_EQ(Records("Circle").size(), 1u);
  EXPECT_TRUE(edit_->UndoEdit());
  EXPECT_EQ(fight_->_circleList.size(), 2u);
  EXPECT_EQ(MapToJson(edit_->CurrentLevelMap()), drawn);
  EXPECT_TRUE(edit_->RedoEdit());
  EXPECT_EQ(Records("Circle").size(), 1u);

  // The ball and objects outside the level are refused.
  EXPECT_FALSE(edit_->DeleteLevelObject(fight_->ball->gameObject()));
  EXPECT_FALSE(edit_->DeleteLevelObject(edit_->gameObject()));
  EXPECT_EQ(edit_->history().size(), 4u);

  // Another map clears the history: its steps were about the old level's objects.
  Load("3");
  EXPECT_FALSE(edit_->history().canUndo());
  EXPECT_FALSE(edit_->history().canRedo());
  Load("2");
  EXPECT_EQ(MapToJson(edit_->CurrentLevelMap()), loaded);
}

// The intro saves the ball's start two seconds into a map; a save before that writes the start
// of the map on screen, on opening the editor and after switching maps.
TEST_F(Editor, ASaveRightAfterOpeningOrSwitchingWritesThatMapsBallStart) {
  auto ballOf = [](const std::string& json) {
    MapData m;
    EXPECT_TRUE(MapFromJson(json, m, nullptr));
    for (const MapobjData& r : m.mobjList)
      if (r.typeName == "Ball") return std::pair{r.x, r.y};
    return std::pair{0.0f, 0.0f};
  };
  auto packaged = plat::Resources::Find("StageData/map1", {".json"});
  ASSERT_TRUE(packaged);
  edit_->saveMapDataToFile();  // two frames after the editor opened on map 1
  EXPECT_EQ(ballOf(SavedText(1)), ballOf(testkit::ReadFile(*packaged)));
  Frames(150);
  Load("2");
  edit_->saveMapDataToFile();
  EXPECT_EQ(ballOf(SavedText(2)), (std::pair{-1.2f, 1.5f}));
}

TEST_F(Editor, UndoAndRedoEndTheStrokeAndTakeItsGuideLine) {
  Load("2");
  edit_->OnClickSwitchObj();  // bounce boards
  edit_->AddBounceBoardAt({2, 0, 0});
  edit_->AddBounceBoardAt({3, 0, 0});
  Frames(1);
  ASSERT_NE(DrawLineMgr::Instance()->pathLine(), nullptr) << "an open chain shows its guide line";
  EXPECT_TRUE(edit_->UndoEdit());
  Frames(1);
  EXPECT_EQ(DrawLineMgr::Instance()->pathLine(), nullptr);
  EXPECT_TRUE(edit_->RedoEdit());
  Frames(1);
  EXPECT_EQ(DrawLineMgr::Instance()->pathLine(), nullptr);
}

// However long the status lines after a save, the panel stays clear of the object list.
TEST_F(Editor, ThePanelNeverCoversTheObjectList) {
  Load("2");
  edit_->statusMessage = std::string(400, 'x');
  verdict_.why = std::string(300, 'y');
  verdict_.passable = false;
  edit_->saveMapDataToFile();
  Frames(3);
  ImGuiWindow* panel = ImGui::FindWindowByName("EditMgr");
  ImGuiWindow* list = ImGui::FindWindowByName("Hierarchy");
  ASSERT_TRUE(panel && list);
  EXPECT_LE(panel->Rect().Max.y, list->Rect().Min.y);
}

TEST_F(Editor, CtrlZUndoesAndCtrlShiftZRedoes) {
  Load("2");
  edit_->OnClickSwitchObj();
  edit_->AddBounceBoardAt({2, 0, 0});
  edit_->AddBounceBoardAt({3, 0, 0});
  auto press = [this](std::vector<plat::KeyCode> keys) {
    for (plat::KeyCode k : keys) engine_->input().KeyDown(k);
    Frames(1);
    for (plat::KeyCode k : keys) engine_->input().KeyUp(k);
    Frames(1);
  };
  press({SDLK_z});
  EXPECT_EQ(Records("BounceBoard").size(), 1u) << "z alone is no undo";
  press({SDLK_LCTRL, SDLK_z});
  EXPECT_TRUE(Records("BounceBoard").empty());
  press({SDLK_RCTRL, SDLK_LSHIFT, SDLK_z});
  EXPECT_EQ(Records("BounceBoard").size(), 1u);
}

}  // namespace
}  // namespace tangent
