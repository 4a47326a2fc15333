/*
 * Drives the scene inspector by feeding pointer events to the engine and running frames, then
 * looks at the selection, the reported moves and field edits, and the events that got past it to a
 * recording module underneath. The base fixture builds a camera and square pictures and collects
 * the reports in vectors. A second fixture adds an editor with two widgets and finds them by the
 * rectangles the inspector noted while drawing. Tests run frames between input and assertions, so
 * the number of frames is part of each scenario.
 */
#include "platform/debug/scene_inspector.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Board : Component {
  float length = 1;
  int kind = 0;
};
// Adds nothing to Board, so that one object can match both an editor for the base type and an
// editor for the derived one.
struct RailBoard : Board {};

// Stands for the scene's touch area below the inspector: what pointer events get through.
struct Below : Module {
  std::vector<PointerEvent::Type> got;
  bool OnPointer(const PointerEvent& e) override {
    got.push_back(e.type);
    return false;
  }
};

// Keeps a copy of the name instead of the object, so a record stays readable whatever becomes of
// the object. Both positions are local to the object's parent.
struct Move {
  std::string object;
  Vec3 from, to;
};

// A camera at the origin showing 10 units of height over 720 pixels (72 pixels a unit), and
// one-unit square pictures to put into its world.
class SceneInspectorTest : public testkit::EngineTest {
 protected:
  SceneInspectorTest() {
    auto& cam = scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    // Stands back from the pictures at z = 0, so a smaller z is nearer to the camera; the picking
    // test relies on that.
    cam.transform().SetLocalPosition({0, 0, -10});
    camera_ = &cam.AddComponent<Camera>();
    camera_->orthographicSize = 5;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    // 10 pixels at 10 pixels a unit give a picture one unit wide and high. The hit distances in
    // the tests are worked out from this size.
    square_ = Sprite::FromTexture(Texture::FromSurface(engine().graphics().renderer(), s, "square"), 10);
    SDL_FreeSurface(s);
    engine().module<Below>();
    inspector().onMoved.Add([this](GameObject& o, Vec3 from, Vec3 to) { moves.push_back({o.name(), from, to}); }, this);
    inspector().onFieldEdited.Add([this](const SceneInspector::FieldEdit& e) { edits.push_back(e); }, this);
  }
  SceneInspector& inspector() { return SceneInspector::Get(); }
  Below& below() { return engine().module<Below>(); }

  // The position is local: under a parent, the picture's place and size in the world also depend
  // on the parent's transform.
  GameObject& Picture(const std::string& name, Vec3 at, int order = 0, Transform* parent = nullptr) {
    auto& go = scene().CreateObject(name, parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = square_;
    r.sortingOrder = order;
    return go;
  }
  Vec2 Screen(Vec2 world) const { return camera_->WorldToScreenPoint(world); }

  // Press at one point, move through the middle to another and release there, a frame each.
  void DragOverFrames(Vec2 from, Vec2 to) {
    // The pointer rests at the start for a frame before the press, so arriving and pressing are
    // separate steps.
    engine().input().PointerMove(from);
    Frames(1);
    engine().input().PointerDown(from);
    Frames(1);
    engine().input().PointerMove((from + to) * 0.5f);
    Frames(1);
    engine().input().PointerMove(to);
    Frames(1);
    engine().input().PointerUp(to);
    Frames(1);
  }

  // What the inspector has reported so far, oldest first. Tests that need a fresh count must clear
  // these or compare with an earlier size.
  std::vector<Move> moves;
  std::vector<SceneInspector::FieldEdit> edits;

 private:
  Camera* camera_ = nullptr;
  SpritePtr square_;
};

// ---- picking ----

TEST_F(SceneInspectorTest, APickTakesTheTopmostPictureAsTheWorldIsDrawn) {
  auto& low = Picture("low", {0, 0, 0}, 1);
  auto& high = Picture("high", {0.2f, 0, 0}, 5);
  auto& nearer = Picture("nearer", {0.1f, 0, -1}, 5);
  auto& newest = Picture("newest", {0.3f, 0, -1}, 5);
  // At x = 0.25 all four pictures overlap: low spans -0.5 to 0.5, high -0.3 to 0.7, nearer -0.4 to
  // 0.6 and newest -0.2 to 0.8. The test then takes the winner away each time, by a different
  // means, to uncover the next.
  const Vec2 at = Screen({0.25f, 0});
  EXPECT_EQ(inspector().Pick(at), &newest) << "same order and depth: the one drawn last";
  newest.SetActive(false);
  EXPECT_EQ(inspector().Pick(at), &nearer) << "same order: the nearer one";
  nearer.GetComponent<SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(inspector().Pick(at), &high) << "the higher sorting order";
  high.GetComponent<SpriteRenderer>()->color.a = 0;
  EXPECT_EQ(inspector().Pick(at), &low) << "an invisible picture is not there";
  EXPECT_EQ(inspector().Pick(Screen({3, 3})), nullptr);
}

// The rectangle turns and stretches with the object and its parents, as it is drawn.
TEST_F(SceneInspectorTest, APictureIsHitWithinItsTurnedAndScaledRectangle) {
  auto& parent = scene().CreateObject("parent");
  parent.transform().SetLocalPosition({2, 0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  auto& board = Picture("board", {0, 0, 0}, 0, &parent.transform());
  board.transform().SetLocalScale({2, 0.25f, 1});  // 4 by 0.5 in the world
  board.transform().SetLocalRotation(90);           // standing upright
  struct Case {
    Vec2 world;
    bool hit;
  };
  // The board is centred on (2, 0) and, once turned, spans x from 1.75 to 2.25 and y from -2 to 2.
  // The point (3.5, 0) would lie inside the unturned board, so it catches a rotation that was left
  // out.
  for (const Case& c : {Case{{2, 0}, true}, Case{{2, 1.9f}, true}, Case{{2.2f, -1.9f}, true}, Case{{2, 2.2f}, false},
                        Case{{2.3f, 0}, false}, Case{{3.5f, 0}, false}}) {
    EXPECT_EQ(inspector().Pick(Screen(c.world)) == &board, c.hit) << "at " << c.world.x << ", " << c.world.y;
  }
  // With a zero scale the transform has no inverse, so mapping the pointer back into the picture
  // must cope with a division by zero. The point asked for is the board's own centre.
  board.transform().SetLocalScale({0, 0.25f, 1});
  EXPECT_EQ(inspector().Pick(Screen({2, 0})), nullptr) << "a picture of no width is drawn as nothing";
}

// The level editor selects the level object a picture belongs to, and looks through effects.
TEST_F(SceneInspectorTest, ThePickRuleChoosesTheObjectAndMayLookThroughAPicture) {
  // Has no renderer of its own, so without a rule a pick cannot return it.
  auto& circle = scene().CreateObject("Circle");
  Picture("sprite", {0, 0, 0}, 5, &circle.transform());
  Picture("effect", {0, 0, 0}, 9);
  EXPECT_EQ(inspector().Pick(Screen({0, 0}))->name(), "effect");
  // Only the address matters, as the identity under which the rule is set and later removed.
  const int owner = 0;
  // The topmost hit, "effect", is answered with null, which sends the pick on to the picture below
  // it. That one, "sprite", is answered with its parent, "Circle". A picture without a parent
  // stands for itself.
  inspector().SetPickRule([](GameObject& hit) -> GameObject* {
    if (hit.name() == "effect") return nullptr;
    Transform* parent = hit.transform().parent();
    return parent ? &parent->gameObject() : &hit;
  }, &owner);
  EXPECT_EQ(inspector().Pick(Screen({0, 0})), &circle);
  inspector().RemoveOwner(&owner);
  EXPECT_EQ(inspector().Pick(Screen({0, 0}))->name(), "effect") << "the rule goes with its owner";
}

TEST_F(SceneInspectorTest, APressOnAPictureSelectsOnlyWhileShownAndAPressOnNothingIsTheGames) {
  auto& ball = Picture("ball", {1, 1, 0});
  TapOverFrames(Screen({1, 1}));
  EXPECT_EQ(inspector().selected(), nullptr) << "hidden, the inspector takes no press";
  EXPECT_EQ(below().got.size(), 2u);

  inspector().Show(true);
  // Drops the press and release let through while hidden, so the checks below see only events
  // passed on while the inspector is shown.
  below().got.clear();
  TapOverFrames(Screen({1, 1}));
  EXPECT_EQ(inspector().selected(), &ball);
  EXPECT_TRUE(below().got.empty()) << "the press, its release and the move between are the inspector's";
  EXPECT_TRUE(moves.empty()) << "a click is no move";
  EXPECT_EQ(ball.transform().localPosition(), (Vec3{1, 1, 0}));

  TapOverFrames(Screen({3, -3}));  // off the pictures and off the inspector's windows
  EXPECT_EQ(inspector().selected(), &ball) << "a press on nothing keeps the selection";
  using T = PointerEvent::Type;
  EXPECT_EQ(below().got, (std::vector<T>{T::Down, T::Up}));
}

// ---- moving ----

TEST_F(SceneInspectorTest, ADragMovesTheObjectWithThePointerAndReportsTheMoveOnceInLocalUnits) {
  auto& level = scene().CreateObject("level");
  level.transform().SetLocalPosition({2, 1, 0});
  auto& circle = Picture("circle", {0, 0, 0.5f}, 0, &level.transform());
  inspector().Show(true);
  // Grabbed off its centre, the object keeps that offset to the pointer.
  engine().input().PointerMove(Screen({2.3f, 1.2f}));
  Frames(1);
  engine().input().PointerDown(Screen({2.3f, 1.2f}));
  Frames(1);
  EXPECT_EQ(inspector().dragged(), &circle);
  engine().input().PointerMove(Screen({4.3f, 0.2f}));
  Frames(1);
  // The circle started at (2, 1) in the world and was grabbed at (2.3, 1.2), an offset of (0.3,
  // 0.2). With the pointer at (4.3, 0.2) it therefore stands at (4, 0).
  const Vec3 midway = circle.transform().position();
  EXPECT_NEAR(midway.x, 4, 1e-4);
  EXPECT_NEAR(midway.y, 0, 1e-4);
  EXPECT_TRUE(moves.empty()) << "reported when the drag ends";
  // The last move and the release fall into one frame, so the move has to be applied before the
  // drag is closed and reported.
  engine().input().PointerMove(Screen({5.3f, -0.8f}));
  engine().input().PointerUp(Screen({5.3f, -0.8f}));
  Frames(1);

  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].object, "circle");
  EXPECT_EQ(moves[0].from, (Vec3{0, 0, 0.5f}));
  // The pointer ends at (5.3, -0.8), which puts the circle at (5, -1) in the world; less the
  // level's (2, 1), that is (3, -2) locally.
  EXPECT_NEAR(moves[0].to.x, 3, 1e-4);
  EXPECT_NEAR(moves[0].to.y, -2, 1e-4);
  EXPECT_EQ(moves[0].to.z, 0.5f) << "in the camera's plane: depth stays";
  EXPECT_EQ(moves[0].to, circle.transform().localPosition());
  EXPECT_EQ(inspector().dragged(), nullptr);
  EXPECT_TRUE(below().got.empty());
}

TEST_F(SceneInspectorTest, ADragThatEndsWhereItBeganIsNoMove) {
  auto& level = scene().CreateObject("level");  // turned and scaled: the way back has rounding in it
  level.transform().SetLocalPosition({0.3f, 0.1f, 0});
  level.transform().SetLocalRotation(30);
  level.transform().SetLocalScale({1.7f, 1.7f, 1});
  auto& circle = Picture("circle", {0.37f, -0.21f, 0}, 0, &level.transform());
  inspector().Show(true);
  // The circle's centre comes out near (1.02, 0.11) in the world, with half a side of 0.85, so
  // this point is on the picture but off its centre.
  const Vec2 at = Screen({0.5f, -0.1f});
  engine().input().PointerDown(at);
  Frames(1);
  engine().input().PointerMove(at + Vec2{80, 40});
  Frames(1);
  // Shows that the drag did take hold; otherwise a press that missed the picture would pass the
  // checks below too.
  EXPECT_NE(circle.transform().localPosition(), (Vec3{0.37f, -0.21f, 0}));
  engine().input().PointerMove(at);
  engine().input().PointerUp(at);
  Frames(1);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(circle.transform().localPosition(), (Vec3{0.37f, -0.21f, 0})) << "exactly, not within a rounding error";
}

// Hiding the inspector mid-drag still sees the drag through, so the game never gets half a press.
TEST_F(SceneInspectorTest, ADragBegunWhileShownEndsAsADragWhenHiddenMeanwhile) {
  Picture("circle", {0, 0, 0});
  inspector().Show(true);
  engine().input().PointerDown(Screen({0, 0}));
  Frames(1);
  inspector().Show(false);
  // Both arrive in a single frame after hiding, and the move must still count: the drag ends at x
  // = 1, not where it stood when the inspector was hidden.
  engine().input().PointerMove(Screen({1, 0}));
  engine().input().PointerUp(Screen({1, 0}));
  Frames(1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].to.x, 1, 1e-4);
  EXPECT_TRUE(below().got.empty());
}

// Focus lost mid-drag: the release never comes, and the next press ends the drag where it stood.
TEST_F(SceneInspectorTest, ADragWhoseReleaseIsLostEndsAtTheNextPress) {
  Picture("circle", {0, 0, 0});
  inspector().Show(true);
  engine().input().PointerDown(Screen({0, 0}));
  Frames(1);
  engine().input().PointerMove(Screen({1, 0}));
  Frames(1);
  // Clears the held button without a pointer release at a position, so the inspector has nothing
  // yet to end the drag with.
  engine().input().ReleaseAll();
  Frames(1);
  EXPECT_TRUE(moves.empty());
  engine().input().PointerDown(Screen({3, -3}));  // on nothing
  Frames(1);
  // The move ends at x = 1, the last place it was dragged to, and not at the new press at (3, -3).
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].to.x, 1, 1e-4);
  EXPECT_EQ(inspector().dragged(), nullptr);
  EXPECT_EQ(below().got, std::vector<PointerEvent::Type>{PointerEvent::Type::Down}) << "the new press is the game's";
}

TEST_F(SceneInspectorTest, AnObjectDestroyedWhileDraggedReportsNothingAndTheNextDragWorks) {
  auto& doomed = Picture("doomed", {0, 0, 0});
  auto& other = Picture("other", {3, 0, 0});
  inspector().Show(true);
  engine().input().PointerMove(Screen({0, 0}));
  Frames(1);
  engine().input().PointerDown(Screen({0, 0}));
  Frames(1);
  ASSERT_EQ(inspector().selected(), &doomed);
  // The button is still down here. The inspector has to let go of the object but keep hold of the
  // press, or the game would receive a release without its press.
  scene().Destroy(doomed);
  Frames(1);
  EXPECT_EQ(inspector().selected(), nullptr);
  EXPECT_EQ(inspector().dragged(), nullptr);
  engine().input().PointerMove(Screen({1, 1}));
  Frames(1);
  engine().input().PointerUp(Screen({1, 1}));
  Frames(2);
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(below().got.empty()) << "the rest of the press stays the inspector's";

  // A complete second drag shows that the broken one left no state behind: the single report
  // carries the other object's name.
  DragOverFrames(Screen({3, 0}), Screen({3, 2}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].object, "other");
  EXPECT_NEAR(other.transform().localPosition().y, 2, 1e-4);
}

// ---- editors and finished edits ----

TEST_F(SceneInspectorTest, EditorsRunForTheSelectedObjectsMatchingComponentsWhileShownUntilTheirOwnerGoes) {
  std::vector<std::string> edited;
  const int owner = 0;
  auto& inspector = SceneInspector::Get();
  inspector.AddEditor<Board>([&edited](Board& b) { edited.push_back("board " + b.gameObject().name()); }, &owner);
  inspector.AddEditor<RailBoard>([&edited](RailBoard& b) { edited.push_back("rail " + b.gameObject().name()); }, &owner);
  // Added without an owner, so removing the owner below leaves it in place. It stays silent
  // because the selected object has no Rigidbody.
  inspector.AddEditor<Rigidbody>([&edited](Rigidbody&) { edited.push_back("body"); });
  auto& rail = scene().CreateObject("rail");
  rail.AddComponent<RailBoard>();
  // Has a matching component but is never selected, so no "board plain" may turn up in the list.
  scene().CreateObject("plain").AddComponent<Board>();

  inspector.Select(&rail);
  Frames(2);
  EXPECT_TRUE(edited.empty()) << "hidden at start";

  inspector.Show(true);
  Frames(1);
  EXPECT_EQ(edited, (std::vector<std::string>{"board rail", "rail rail"})) << "every matching editor, in order";

  edited.clear();
  inspector.RemoveOwner(&owner);
  Frames(1);
  EXPECT_TRUE(edited.empty()) << "the owner's editors are gone";

  scene().Destroy(rail);
  Frames(2);
  EXPECT_EQ(inspector.selected(), nullptr);
  // The readable name includes the namespaces, so moving or renaming Board changes the expected
  // text.
  EXPECT_EQ(SceneInspector::TypeName(*scene().Find("plain")->GetComponent<Board>()), "plat::(anonymous namespace)::Board");
}

// Switched-off objects are listed too (the editor must reach them), and a row click selects.
TEST_F(SceneInspectorTest, ClickingARowOfTheHierarchySelectsItsObjectOffOrOn) {
  // The rows of the hierarchy window at its first place: the title bar, then one row per root
  // (the camera is the first).
  auto row = [](int i) { return Vec2{60, 10 + 19 + 8 + 6.5f + 17 * i}; };
  // With the camera as row 0, these become rows 1, 2 and 3. Row 2, "EndLine", is then clicked at y
  // = 10 + 19 + 8 + 6.5 + 34 = 77.5. Creating another root before them would shift the rows.
  scene().CreateObject("Ball");
  scene().CreateObject("EndLine").SetActive(false);
  scene().CreateObject("FXCube");
  SceneInspector::Get().Show(true);
  Frames(2);
  TapOverFrames(row(2));
  ASSERT_NE(SceneInspector::Get().selected(), nullptr);
  EXPECT_EQ(SceneInspector::Get().selected()->name(), "EndLine");
  TapOverFrames(row(3));
  EXPECT_EQ(SceneInspector::Get().selected()->name(), "FXCube");
}

// A board editor with a drag field (length) and a list of kinds (a combo); tests press where
// the inspector says it drew them.
class FieldEditTest : public SceneInspectorTest {
 protected:
  FieldEditTest() {
    board_ = &scene().CreateObject("board").AddComponent<Board>();
    inspector().AddEditor<Board>([this](Board& b) {
      // The first function draws the widget on a value passed by reference and says whether it
      // changed; the second writes a value to the board it is handed. Undo and redo write through
      // that second function as well, which is why lengthSets can tell whether they reached a
      // board.
      inspector().Field<float>(b, "length", b.length, [](float& v) { return ImGui::DragFloat("length", &v, 0.01f); },
                               [this](Board& board, const float& v) {
                                 board.length = v;
                                 ++lengthSets;
                               });
      inspector().Field<int>(b, "kind", b.kind, [this](int& v) {
        bool changed = false;
        if (ImGui::BeginCombo("kind", kKinds[v])) {
          for (int k = 0; k < 3; ++k) {
            // Clicking the kind that is already set leaves the result false, so it does not count
            // as an edit.
            if (ImGui::Selectable(kKinds[k], k == v) && k != v) {
              v = k;
              changed = true;
            }
            // Takes only a name, so it must directly follow the entry whose rectangle it notes.
            // These names exist only while the list is open.
            inspector().NoteItem(std::string("kind/") + kKinds[k]);
          }
          // ImGui expects this call only when BeginCombo returned true.
          ImGui::EndCombo();
        }
        return changed;
      }, [](Board& board, const int& v) { board.kind = v; });
    });
    inspector().Select(&board_->gameObject());
    inspector().Show(true);
    // The widgets must have been drawn before their rectangles can be asked for on the next line.
    Frames(2);
    lengthAt = At("length");
  }
  // The middle of a named item as drawn last frame.
  Vec2 At(const std::string& item) {
    const std::optional<Rect> r = inspector().ItemRect(item);
    EXPECT_TRUE(r.has_value()) << item << " was not drawn";
    // An undrawn item has already failed the expectation above, which does not stop the test; the
    // zero point merely gives the caller something to go on with.
    return r ? Vec2{r->x + r->w / 2, r->y + r->h / 2} : Vec2{};
  }
  // Leaves the button down, so each use needs a later Release. Hovering for a frame first keeps
  // the approach from counting as dragging.
  void Press(Vec2 at) {
    engine().input().PointerMove(at);
    Frames(1);
    engine().input().PointerDown(at);
    Frames(1);
  }
  void MoveTo(Vec2 at) {
    engine().input().PointerMove(at);
    Frames(1);
  }
  // Lets go where the pointer already is, so the release adds no drag distance of its own.
  void Release() {
    engine().input().PointerUp(engine().input().pointerPosition());
    Frames(2);
  }
  // Opens the list of kinds and picks one.
  void Choose(const char* kind) {
    // The entry's position can be looked up only after the list has been opened and drawn, hence
    // the tap and the extra frame before the second lookup.
    TapOverFrames(At("kind"));
    Frames(1);
    TapOverFrames(At(std::string("kind/") + kind));
    Frames(2);
  }
  static constexpr const char* kKinds[3] = {"plain", "rail", "spring"};
  Board* board_ = nullptr;
  int lengthSets = 0;  // calls that set a board's length
  Vec2 lengthAt;
};

TEST_F(FieldEditTest, ADraggedFieldIsReportedOnceWhenLetGoWithTheValueItBeganFrom) {
  Press(lengthAt);
  MoveTo(lengthAt + Vec2{20, 0});
  MoveTo(lengthAt + Vec2{50, 0});
  const float during = board_->length;
  EXPECT_GT(during, 1) << "applied while dragged";
  EXPECT_TRUE(edits.empty()) << "not yet finished";
  Release();
  ASSERT_EQ(edits.size(), 1u);
  const float after = board_->length;
  // At least, and not equal: this leaves room for movement still applied in the frames of the
  // release.
  EXPECT_GE(after, during);
  EXPECT_EQ(edits[0].field, "length");
  EXPECT_EQ(edits[0].object, &board_->gameObject());
  // The callbacks in the report act on the board directly; no frame has to run before the value
  // can be checked.
  edits[0].undo();
  EXPECT_EQ(board_->length, 1) << "back to the value before the whole drag, not the last frame's";
  edits[0].redo();
  EXPECT_EQ(board_->length, after);
  EXPECT_TRUE(below().got.empty());
  EXPECT_TRUE(moves.empty());

  // Pressed and let go without a change, or dragged away and back: nothing to report.
  Press(lengthAt);
  Release();
  Press(lengthAt);
  MoveTo(lengthAt + Vec2{30, 0});
  MoveTo(lengthAt);
  Release();
  // Still the one edit of the first drag. The undo and redo called above have not been reported as
  // edits either.
  EXPECT_EQ(edits.size(), 1u);
  EXPECT_EQ(board_->length, after);
}

TEST_F(FieldEditTest, AChoiceFromAListIsOneEditAndOpeningItWithoutAChoiceIsNone) {
  Choose("spring");
  ASSERT_EQ(board_->kind, 2);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].field, "kind");
  // An item that is not currently drawn has no rectangle, which is how the test sees that the list
  // has closed.
  EXPECT_FALSE(inspector().ItemRect("kind/spring")) << "the list is closed again";

  const Vec2 kindAt = At("kind");
  TapOverFrames(kindAt);  // opened, then closed by a press elsewhere
  Frames(1);
  TapOverFrames(kindAt + Vec2{0, 200});
  Frames(2);
  EXPECT_EQ(edits.size(), 1u);

  edits[0].undo();
  EXPECT_EQ(board_->kind, 0);
  Choose("rail");  // the undone value is where the next edit starts from
  ASSERT_EQ(edits.size(), 2u);
  // The kind went from 0 to 2, back to 0 by the undo, then to 1. Undoing gives 0; had the field
  // kept the old 2 as its starting point, it would give 2.
  edits[1].undo();
  EXPECT_EQ(board_->kind, 0);
}

TEST_F(FieldEditTest, AnEditOfAComponentThatIsGoneUndoesNothing) {
  Press(lengthAt);
  MoveTo(lengthAt + Vec2{40, 0});
  Release();
  ASSERT_EQ(edits.size(), 1u);
  scene().Destroy(board_->gameObject());
  Frames(1);
  // From the destroy on, board_ points at a component that is gone, so the test counts calls of
  // the setter instead of reading the length. The drag has already raised the count, hence the
  // comparison with a saved value and not with zero.
  const int sets = lengthSets;
  edits[0].undo();
  edits[0].redo();
  EXPECT_EQ(lengthSets, sets);
}

}  // namespace
}  // namespace plat
