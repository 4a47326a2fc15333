#include "platform/ui/ggraph.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;
using LayoutTest = UiTest;

// Designed 1136 x 640: scaled by the height, or by the width on a window narrower than that, so
// the design fits whole with the spare room at the sides or above and below.
TEST_F(LayoutTest, RootIsDesigned1136By640AndFitsWholeInAnyWindow) {
  struct Case {
    int w, h;
    float scale, rootW, rootH;
  };
  const Case cases[] = {
      {1280, 720, 720 / 640.0f, 1280 / 1.125f, 640},
      {1920, 1080, 1080 / 640.0f, 1137.7778f, 640},
      {2400, 1080, 1080 / 640.0f, 1422.2222f, 640},
      {1024, 768, 1024 / 1136.0f, 1136, 768 * 1136 / 1024.0f},
      {1080, 2340, 1080 / 1136.0f, 1136, 2340 * 1136 / 1080.0f},
  };
  for (const Case& c : cases) {
    root().ApplyWindowSize(c.w, c.h);
    EXPECT_FLOAT_EQ(root().contentScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(root().width(), c.rootW, 1e-2) << c.w << "x" << c.h;
    EXPECT_NEAR(root().height(), c.rootH, 1e-2) << c.w << "x" << c.h;
  }
}

// A corner button keeps its distance from its corner however the frame grows.
TEST_F(LayoutTest, RightAndBottomRelationsKeepTheDistanceFromThoseEdges) {
  auto frame = std::make_shared<GComponent>();
  frame->SetSize(1136, 640);
  auto button = std::make_shared<GGraph>();
  button->SetSize(96, 96);
  button->SetPosition(1008, 516);
  frame->AddChild(button);
  button->AddRelation(*frame, RelationType::Right);
  button->AddRelation(*frame, RelationType::Bottom);
  frame->SetSize(1422, 900);
  EXPECT_FLOAT_EQ(button->x(), 1422 - 128);
  EXPECT_FLOAT_EQ(button->y(), 900 - 124);
}

TEST_F(LayoutTest, RelationsFollowARootResize) {
  auto full = std::make_shared<Window>();
  full->SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel")));
  full->Show();
  full->MakeFullScreenOnRoot();
  auto centred = std::make_shared<Window>();
  centred->SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel")));
  centred->Show();
  centred->CenterOnRoot(true);
  auto* fullBg = full->contentPane()->GetChild("bg");  // size relation to its panel

  root().ApplyWindowSize(1600, 640);  // 1600 x 640 design units
  EXPECT_FLOAT_EQ(full->width(), 1600);
  EXPECT_FLOAT_EQ(full->height(), 640);
  EXPECT_FLOAT_EQ(full->contentPane()->width(), 1600) << "the content pane follows its window";
  EXPECT_FLOAT_EQ(fullBg->width(), 1600) << "and its children follow it, through two relations";
  EXPECT_FLOAT_EQ(fullBg->height(), 640);
  EXPECT_FLOAT_EQ(centred->x(), 600) << "(1600 - 400) / 2";
  EXPECT_FLOAT_EQ(centred->y(), 170) << "(640 - 300) / 2";
  EXPECT_FLOAT_EQ(centred->width(), 400) << "a centred window keeps its size";

  centred->SetSize(200, 100);  // centring follows the object's own size too
  EXPECT_FLOAT_EQ(centred->x(), 700);
  EXPECT_FLOAT_EQ(centred->y(), 270);
}

TEST_F(LayoutTest, WidthRelationKeepsItsOffsetAndStopsWithTheTarget) {
  auto parent = std::make_shared<GComponent>();
  parent->SetSize(300, 200);
  auto child = std::make_shared<GGraph>();
  child->SetSize(280, 50);
  parent->AddChild(child);
  // The relation keeps the difference at this moment, 300 - 280 = 20, so a parent 500 wide gives
  // 500 - 20 = 480.
  child->AddRelation(*parent, RelationType::Width);
  parent->SetSize(500, 100);
  EXPECT_FLOAT_EQ(child->width(), 480);
  EXPECT_FLOAT_EQ(child->height(), 50) << "only the width follows";
  // The child lives on through its own pointer, so resizing it afterwards proves that nothing
  // still refers to the old parent.
  parent.reset();  // the target goes: the relation goes with it, no dangling follow
  child->SetSize(10, 10);
  EXPECT_FLOAT_EQ(child->width(), 10);
}

TEST_F(LayoutTest, PivotScaleAndRotationMapPointsBothWays) {
  auto parent = std::make_shared<GComponent>();
  root().AddChild(parent);
  parent->SetPosition(100, 50);
  auto box = std::make_shared<GGraph>();
  parent->AddChild(box);
  box->SetSize(100, 40);
  box->SetPosition(20, 0);
  // The pivot is a fraction of the size, so 0.5 is the middle. At scale 2 the box reaches 100 left
  // of its centre and 40 above it, which puts its corner at (70, 30).
  box->SetPivot(0.5f, 0.5f);
  box->SetScale(2, 2);  // about its centre (170, 70) on stage
  Vec2 corner = box->LocalToGlobal({0, 0});
  EXPECT_NEAR(corner.x, 100 + 20 + 50 - 100, 1e-3);
  EXPECT_NEAR(corner.y, 50 + 20 - 40, 1e-3);
  box->SetRotation(90);
  // With rotation added, the test maps a point out and back: the two mappings must undo each
  // other, whatever the stage position between them.
  Vec2 back = box->GlobalToLocal(box->LocalToGlobal({10, 5}));
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 5, 1e-3);
}

}  // namespace
}  // namespace plat::ui
