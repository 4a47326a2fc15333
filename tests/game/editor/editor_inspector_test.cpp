/*
 * Runs the whole game engine with scripted pointer input and checks what the editor's inspector
 * does to a live level. Start writes a small map, loads the gameplay scene with the editor on and
 * installs the inspector on the fixture's EditHistory; the helpers then turn world points and
 * named fields into window pixels and press or drag there, stepping frames between events. Each
 * edit is judged from three sides: the live object, the record EditorRecordOf gives for it, and
 * the steps in the history. Start has to come first, since the helpers use the engine, Fight and
 * camera pointers it fills.
 */
#include "game/editor/editor_inspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/editor/edit_history.h"
#include "game/editor/edit_mgr.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/debug/scene_inspector.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// A small level: the ball over the first circle, a second circle, a bounce board, a path board.
const char* kLevel =
    R"({"mapId":1,"endx":4,"endy":0,"mobjList":[)"
    R"({"x":0,"y":1,"typeValue":1,"scale":1,"typeName":"Ball"},)"
    R"({"id":1,"x":0,"y":0,"scale":10,"speed":5,"typeName":"Circle"},)"
    R"({"id":2,"x":1.5,"y":0.3,"eAngleZ":7,"scale":12,"speed":6,"typeName":"Circle"},)"
    R"({"id":3,"x":0.8,"y":-0.5,"eAngleZ":2,"typeName":"BounceBoard"},)"
    R"({"id":4,"x":2.5,"y":-0.4,"eAngleZ":270,"length":1,"typeName":"PathBoard"}]})";

// The gameplay scene with the editor switched on, as the editor scene runs it, on a map laid
// over the packaged ones; the inspector installed. The camera shows 6 units of height and puts
// the level between the editor's windows: the panel and object list on the left, the fields on
// the right.
class EditorInspectorTest : public ::testing::Test {
 protected:
  // Brings a level to the state in which it can be edited. The two asserts on the instances guard
  // the order: EditMgr must be there before openEditor is set, and Fight must hold its circles
  // before the camera is placed by it. The count of two circles means that a map passed in here
  // has to have exactly two.
  void Start(const std::string& map = kLevel) {
    dir_.Write("StageData/map1.json", map);
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    // Both settings lead to the same file: the overlay makes it StageData/map1.json for the
    // resource loader, and mapsDir names the StageData folder itself.
    c.resourceOverlay = dir_.path().string();
    c.mapsDir = (dir_.path() / "StageData").string();  // the editor reads its maps from here
    engine_ = std::make_unique<testkit::GameEngine>(c);
    plat::Log::SetEcho(false);
    engine_->LoadScene("GameScen");
    Frames(1);
    ASSERT_NE(EditMgr::Instance(), nullptr);
    EditMgr::Instance()->openEditor = true;  // before the level controller starts
    Frames(150);                             // the intro: the level rises into place
    fight_ = Fight::Instance();
    ASSERT_NE(fight_, nullptr);
    ASSERT_EQ(fight_->_circleList.size(), 2u);
    camera_ = plat::Camera::main();
    // Half the visible height, so 6 units fill the window. The drags below count on this: at 120
    // pixels a unit, 60 pixels are 0.5 units. Changing the size changes every expected distance.
    camera_->orthographicSize = 3;
    camera_->transform().SetPosition({fight_->transform().position().x + 1.8f, -fight_->transform().position().y,
                                      camera_->transform().position().z});
    InstallEditorInspector(history);
    Frames(1);
  }
  // The inspector is reached through a global Get(), so it is uninstalled while history and the
  // engine are still alive; otherwise it would keep hooks into a history that is about to be
  // destroyed. The log echo that Start turned off comes back last, after the engine has shut down.
  ~EditorInspectorTest() override {
    UninstallEditorInspector();
    engine_.reset();
    plat::Log::SetEcho(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  plat::Engine& engine() { return *engine_; }
  plat::SceneInspector& inspector() { return plat::SceneInspector::Get(); }

  Ball& ball() { return *fight_->ball; }
  // Finds a circle by the id it was loaded with, not by its place in the level. An unknown id
  // fails the test but still returns the first circle, so the caller gets a valid reference; the
  // list must not be empty, which Start asserts.
  Circle& circle(int id) {
    for (Circle* c : fight_->_circleList)
      if (c->objId == id) return *c;
    ADD_FAILURE() << "no circle " << id;
    return *fight_->_circleList.front();
  }
  // Looking up by type is enough for the boards, as kLevel holds one of each.
  BounceBoard& bounceBoard() { return *scene().FindObjectOfType<BounceBoard>(); }
  PathBoard& pathBoard() { return *scene().FindObjectOfType<PathBoard>(); }
  plat::Scene& scene() { return engine_->scene(); }
  plat::GameObject* endLine() { return fight_->_endLine; }
  // A new run in the same process, with nothing loaded.
  void RestartEngine() {
    // The old engine is destroyed before the new one is built, so that two never exist at once.
    // The Fight and camera pointers led into the old scene and are cleared with it.
    engine_.reset();
    engine_ = std::make_unique<testkit::StandardEngine>();
    fight_ = nullptr;
    camera_ = nullptr;
  }
  // A missing record fails the test and gives a default one, so the checks that follow can still
  // run without reading an empty optional.
  MapobjData Record(plat::Component& c) {
    std::optional<MapobjData> r = EditorRecordOf(c.gameObject());
    EXPECT_TRUE(r.has_value()) << c.gameObject().name() << " has no record";
    return r.value_or(MapobjData{});
  }

  // Window pixels of a world point, and of a named item of the inspector's windows.
  plat::Vec2 Screen(plat::Vec3 world) const { return camera_->WorldToScreenPoint(world.xy()); }
  // The centre of an item's rectangle. The item has to have been drawn already, so a field can be
  // asked for only once its object is selected, and a list entry only once its list is open.
  plat::Vec2 At(const std::string& item) {
    const std::optional<plat::Rect> r = inspector().ItemRect(item);
    EXPECT_TRUE(r.has_value()) << item << " was not drawn";
    return r ? plat::Vec2{r->x + r->w / 2, r->y + r->h / 2} : plat::Vec2{};
  }
  // Move, press and release each get a frame of their own, so the engine sees them as separate
  // events. The frames after the release let the windows show the result before a caller looks up
  // the next item with At.
  void Tap(plat::Vec2 at) {
    engine_->input().PointerMove(at);
    Frames(1);
    engine_->input().PointerDown(at);
    Frames(1);
    engine_->input().PointerUp(at);
    Frames(2);
  }
  // The offset is in window pixels, with y growing downward, so a negative y moves an object up.
  // The pointer passes through the halfway point, giving two moves while pressed, yet the test
  // expects one history step for the whole drag.
  void Drag(plat::Vec2 from, plat::Vec2 by) {
    engine_->input().PointerMove(from);
    Frames(1);
    engine_->input().PointerDown(from);
    Frames(1);
    engine_->input().PointerMove(from + by * 0.5f);
    Frames(1);
    engine_->input().PointerMove(from + by);
    Frames(1);
    engine_->input().PointerUp(from + by);
    Frames(2);
  }
  // Selects the object with a tap on its picture and picks a value from one of its lists.
  void Choose(plat::Vec2 picture, const std::string& field, const std::string& choice) {
    // The order matters: each At is worked out only after the tap before it, because the tap is
    // what brings the item onto the screen. List entries are named by field and choice, such as
    // "CirSpeed/SPEED9".
    Tap(picture);
    Tap(At(field));
    Tap(At(field + "/" + choice));
  }
  // Selects the object with a tap on its picture and drags one of its fields sideways.
  void DragField(plat::Vec2 picture, const std::string& field, float pixels) {
    Tap(picture);
    Drag(At(field), {pixels, 0});
  }
  // Aims at the first piece under _objMiddle instead of the board's own position, since a press
  // finds an object through its pictures.
  plat::Vec2 PathPicture() {
    plat::Transform& piece = *pathBoard()._objMiddle->transform().children().front();
    return Screen(piece.position());
  }

  // Handed to the inspector by the install and read by the tests afterwards. It belongs to the
  // fixture so that it outlives the test body and is still there when the destructor uninstalls.
  EditHistory history;
  Fight* fight_ = nullptr;

 private:
  testkit::TempDir dir_;
  // Typed as the base because it holds a GameEngine after Start and a plain StandardEngine after
  // RestartEngine.
  std::unique_ptr<testkit::StandardEngine> engine_;
  plat::Camera* camera_ = nullptr;
};

// Presses one object of each kind and expects the level object itself to be selected, not the
// child picture that was hit. All four points are worked out before the first tap, which works
// because selecting moves nothing.
TEST_F(EditorInspectorTest, APressSelectsTheLevelObjectAPictureBelongsTo) {
  Start();
  struct Case {
    const char* what;
    plat::Component* object;
    plat::Vec2 at;
  };
  for (const Case& c : {Case{"circle", &circle(2), Screen(circle(2).transform().position())},
                        Case{"bounce board", &bounceBoard(), Screen(bounceBoard().transform().position())},
                        Case{"path board", &pathBoard(), PathPicture()},
                        Case{"ball", &ball(), Screen(ball().transform().position())}}) {
    Tap(c.at);
    EXPECT_EQ(inspector().selected(), &c.object->gameObject()) << c.what;
  }
  EXPECT_EQ(history.size(), 0u) << "selecting is no edit";

  EditMgr::Instance()->canTest = true;  // test play: taps are the ball's
  EXPECT_EQ(inspector().Pick(Screen(circle(2).transform().position())), nullptr);
  EditMgr::Instance()->canTest = false;

  // An editor's own rule: nothing is picked while it says no.
  bool drawing = true;
  // The lambda holds drawing by reference, so flipping the flag changes the answer of the next
  // Pick without another install.
  InstallEditorInspector(history, [&drawing] { return !drawing; });
  EXPECT_EQ(inspector().Pick(Screen(circle(2).transform().position())), nullptr);
  drawing = false;
  EXPECT_EQ(inspector().Pick(Screen(circle(2).transform().position())), &circle(2).gameObject());
}

TEST_F(EditorInspectorTest, TheRecordIsWhatSavingWritesNumberedByPlaceAmongTheLevelsChildren) {
  Start();
  // The ids follow the order of mobjList: the ball is child 0, the circles 1 and 2, the bounce
  // board 3 and the path board 4. In this level they agree with the ids in the file; the next test
  // uses one where they don't.
  MapobjData r = Record(circle(2));
  EXPECT_EQ(r.id, 2);
  EXPECT_EQ(r.typeName, "Circle");
  EXPECT_FLOAT_EQ(r.x, 1.5f);
  EXPECT_FLOAT_EQ(r.y, 0.3f);
  EXPECT_EQ(r.scale, 12);
  EXPECT_EQ(r.speed, 6);
  EXPECT_EQ(r.eAngleZ, 7) << "a circle keeps what its loaded record held";

  r = Record(ball());
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(r.typeName, "Ball");
  EXPECT_EQ(r.typeValue, 1);
  EXPECT_EQ(r.scale, 1);
  EXPECT_FLOAT_EQ(r.y, 1);

  r = Record(pathBoard());
  EXPECT_EQ(r.id, 4);
  EXPECT_EQ(r.eAngleZ, 270);
  EXPECT_EQ(r.length, 1);
  EXPECT_EQ(Record(bounceBoard()).id, 3);
  EXPECT_EQ(Record(circle(1)).id, 1);

  EXPECT_FALSE(EditorRecordOf(*endLine())) << "the end line is saved as the map's endx, endy";
  EXPECT_FALSE(EditorRecordOf(circle(2).transform().children().front()->gameObject())) << "a picture is no level object";
}

TEST_F(EditorInspectorTest, TheBallAsSecondChildUsesUpANumberButItsRecordCarriesZero) {
  Start(R"({"mapId":1,"endx":4,"mobjList":[)"
        R"({"id":1,"x":0,"y":0,"scale":10,"speed":5,"typeName":"Circle"},)"
        R"({"x":0,"y":1,"typeName":"Ball"},)"
        R"({"id":2,"x":1.5,"y":0.3,"scale":12,"speed":6,"typeName":"Circle"}]})");
  // circle(1) is found by its loaded id, but its record is numbered by place. The children are
  // circle, ball, circle at places 0, 1 and 2: the first circle gets 0, the ball takes up 1 while
  // recording 0, and the last circle gets 2.
  EXPECT_EQ(Record(circle(1)).id, 0);
  EXPECT_EQ(Record(ball()).id, 0);
  EXPECT_EQ(Record(circle(2)).id, 2);
}

TEST_F(EditorInspectorTest, AMoveIsOneStepThatUndoPutsBackAndRedoDoesAgain) {
  Start();
  Circle& c = circle(2);
  const plat::Vec3 from = c.transform().localPosition();
  Drag(Screen(c.transform().position()), {60, -30});  // 0.5 right and 0.25 up, at 120 pixels a unit
  const plat::Vec3 to = c.transform().localPosition();
  EXPECT_NEAR(to.x, from.x + 0.5f, 1e-3);
  EXPECT_NEAR(to.y, from.y + 0.25f, 1e-3);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.undoLabel(), "move Circle 2");
  EXPECT_FLOAT_EQ(Record(c).x, to.x);

  ASSERT_TRUE(history.Undo());
  // Compared exactly, unlike the dragged position above: undo has to bring back the very position
  // the object had, and taking the offset off again could miss it by a rounding error.
  EXPECT_EQ(c.transform().localPosition(), from);
  EXPECT_FLOAT_EQ(Record(c).x, from.x);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(c.transform().localPosition(), to);
  EXPECT_FLOAT_EQ(Record(c).y, to.y);
}

// The ball's record is its saved start, which follows the move and its undo.
TEST_F(EditorInspectorTest, AMovedBallStartsWhereItWasPut) {
  Start();
  const float y0 = Record(ball()).y;
  // 60 pixels up are 0.5 units, so the saved start goes from 1 to 1.5. The checks read the record,
  // not the transform, because the record is what a save would write.
  Drag(Screen(ball().transform().position()), {0, -60});
  EXPECT_NEAR(Record(ball()).y, y0 + 0.5f, 1e-3);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(Record(ball()).y, y0);
  ASSERT_TRUE(history.Redo());
  EXPECT_NEAR(Record(ball()).y, y0 + 0.5f, 1e-3);
}

// A choice from a class list takes effect at once (the object is refreshed) and is one step.
TEST_F(EditorInspectorTest, EachClassChoiceIsAStepThatRestoresAndRefreshesTheObject) {
  Start();
  struct Case {
    std::string field, choice, label;
    plat::Component* object;
    // Run three times for each case: with true after the choice, false after the undo and true
    // again after the redo. The same expectations thus cover the live field, the refreshed object
    // and the record in both states.
    std::function<void(bool edited)> check;
  };
  Circle& c = circle(2);
  Ball& b = ball();
  const Case cases[] = {
      {"CirSpeed", "SPEED9", "CirSpeed Circle 2", &c,
       [&](bool edited) {
         EXPECT_EQ(c.CirSpeed, edited ? CircleSpeed::SPEED9 : CircleSpeed::SPEED6);
         EXPECT_EQ(c.mobjData->speed, edited ? 9 : 6) << "the orbit speed the ball reads";
         EXPECT_EQ(Record(c).speed, edited ? 9 : 6);
       }},
      {"CDiameter", "DIAMETER20", "CDiameter Circle 2", &c,
       [&](bool edited) {
         EXPECT_EQ(c.CDiameter, edited ? CircleSize::DIAMETER20 : CircleSize::DIAMETER12);
         // The drawn scale is the diameter over 20: 12 gives 0.6 and 20 gives 1.0. The ball case
         // below has the same ratio, as its 1.1 times 0.05 is 1.1 over 20.
         EXPECT_FLOAT_EQ(c.transform().localScale().x, edited ? 1.0f : 0.6f);
         EXPECT_EQ(Record(c).scale, edited ? 20 : 12);
       }},
      {"ballType", "GREEN", "ballType Ball 0", &b,
       [&](bool edited) {
         EXPECT_EQ(b.ballType, edited ? BallType::GREEN : BallType::RED);
         EXPECT_FLOAT_EQ(b.transform().localScale().x, (edited ? 1.1f : 1.0f) * 0.05f);
         EXPECT_EQ(Record(b).typeValue, edited ? 3 : 1);
         EXPECT_FLOAT_EQ(Record(b).scale, edited ? 1.1f : 1.0f);
       }},
  };
  std::size_t steps = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    Choose(Screen(k.object->transform().position()), k.field, k.choice);
    // The count grows by one for each case because every case ends with a redo. With its step
    // applied again, the next choice adds to the history instead of replacing an undone step.
    ASSERT_EQ(history.size(), ++steps);
    EXPECT_EQ(history.undoLabel(), k.label);
    k.check(true);
    ASSERT_TRUE(history.Undo());
    k.check(false);
    ASSERT_TRUE(history.Redo());
    k.check(true);
  }
}

TEST_F(EditorInspectorTest, ABoardsAngleStaysWithinAFullTurnAndItsUndoRestoresIt) {
  Start();
  BounceBoard& board = bounceBoard();
  DragField(Screen(board.transform().position()), "eAngleZ", -20);  // down from 2 degrees, past 0
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.undoLabel(), "eAngleZ BounceBoard 3");
  const float edited = board.transform().localRotation();
  // The angle wraps instead of going negative: a fall of 20 degrees from 2 would be stored as 342,
  // not -18. The bounds accept a fall of more than 2 and up to 62 degrees, so the test doesn't fix
  // how many degrees a pixel is worth.
  EXPECT_GE(edited, 300);
  EXPECT_LT(edited, 360);
  EXPECT_EQ(Record(board).eAngleZ, edited);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(board.transform().localRotation(), 2);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(board.transform().localRotation(), edited);
}

TEST_F(EditorInspectorTest, APathBoardsLengthStretchesItsRailAndItsUndoShrinksItBack) {
  Start();
  PathBoard& board = pathBoard();
  // The rail's length as drawn: the y scale of _objMiddle times _leftObjMinY. It must equal
  // GetLength after the edit and after the undo, which shows that the picture follows the number.
  auto rail = [&] { return board._objMiddle->transform().localScale().y * PathBoard::_leftObjMinY; };
  DragField(PathPicture(), "length", 40);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.undoLabel(), "length PathBoard 4");
  const float edited = board.GetLength();
  EXPECT_GT(edited, 1.1f);
  EXPECT_FLOAT_EQ(rail(), edited);
  EXPECT_EQ(Record(board).length, edited);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(board.GetLength(), 1);
  EXPECT_FLOAT_EQ(rail(), 1);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(Record(board).length, edited);
}

// Loading another map destroys the level: its selection goes, and its steps touch nothing.
TEST_F(EditorInspectorTest, StepsOfObjectsGoneWithTheirLevelDoNothing) {
  Start();
  Circle& c = circle(2);
  Drag(Screen(c.transform().position()), {60, 0});
  ASSERT_EQ(inspector().selected(), &c.gameObject());
  // Destroys the circle that c refers to, so c isn't used from here on. Undo and Redo still return
  // true: the step is counted as taken though its object is gone.
  fight_->ClearObjsOnMap();
  Frames(1);
  EXPECT_EQ(inspector().selected(), nullptr);
  EXPECT_TRUE(history.Undo());
  EXPECT_TRUE(history.Redo());
}

TEST_F(EditorInspectorTest, UninstallingLeavesAPlainInspectorAndTheNextRunStartsWithout) {
  Start();
  EditHistory other;
  InstallEditorInspector(other);  // replaces the first install
  Drag(Screen(circle(2).transform().position()), {60, 0});
  EXPECT_EQ(history.size(), 0u);
  EXPECT_EQ(other.size(), 1u);
  // One hook, not two: a second install takes the place of the first, so a drag makes a single
  // step and only in the newer history.
  EXPECT_EQ(inspector().onMoved.size(), 1u);

  UninstallEditorInspector();
  EXPECT_FALSE(inspector().shown());
  EXPECT_EQ(inspector().selected(), nullptr);
  EXPECT_TRUE(inspector().onMoved.empty());
  EXPECT_TRUE(inspector().onFieldEdited.empty());
  // Uninstalling also hid the inspector. It is shown again so that the drag below tests the
  // missing hooks and not a hidden inspector.
  inspector().Show(true);
  const plat::Vec2 at = Screen(circle(1).transform().position());
  EXPECT_EQ(inspector().Pick(at), &circle(1).transform().children().front()->gameObject()) << "no pick rule: the picture itself";
  Drag(at, {0, 60});
  EXPECT_EQ(other.size(), 1u);

  InstallEditorInspector(other);
  // No uninstall comes before this on purpose: replacing the engine has to clear the hooks by
  // itself, or they would carry over into the next run in the same process.
  RestartEngine();
  EXPECT_FALSE(inspector().shown());
  EXPECT_TRUE(inspector().onMoved.empty());
  EXPECT_TRUE(inspector().onFieldEdited.empty());
}

}  // namespace
}  // namespace tangent
