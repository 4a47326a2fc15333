#include "platform/ui/ggraph.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;
using LayoutTest = UiTest;

TEST_F(LayoutTest, RootIsDesignedSixHundredFortyHighAndFollowsTheWindow) {
  EXPECT_FLOAT_EQ(root().contentScale(), 720 / 640.0f);
  EXPECT_FLOAT_EQ(root().height(), 640);
  EXPECT_NEAR(root().width(), 1280 / 1.125f, 1e-3);
  root().ApplyWindowSize(960, 1280);
  EXPECT_FLOAT_EQ(root().contentScale(), 2);
  EXPECT_FLOAT_EQ(root().width(), 480);
  EXPECT_FLOAT_EQ(root().height(), 640);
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

  root().ApplyWindowSize(800, 1280);  // 400 x 640 design units
  EXPECT_FLOAT_EQ(full->width(), 400);
  EXPECT_FLOAT_EQ(full->height(), 640);
  EXPECT_FLOAT_EQ(full->contentPane()->width(), 400) << "the content pane follows its window";
  EXPECT_FLOAT_EQ(fullBg->width(), 400) << "and its children follow it, through two relations";
  EXPECT_FLOAT_EQ(fullBg->height(), 640);
  EXPECT_FLOAT_EQ(centred->x(), 0) << "(400 - 400) / 2";
  EXPECT_FLOAT_EQ(centred->y(), 170) << "(640 - 300) / 2";
  EXPECT_FLOAT_EQ(centred->width(), 400) << "a centred window keeps its size";

  centred->SetSize(200, 100);  // centring follows the object's own size too
  EXPECT_FLOAT_EQ(centred->x(), 100);
  EXPECT_FLOAT_EQ(centred->y(), 270);
}

TEST_F(LayoutTest, WidthRelationKeepsItsOffsetAndStopsWithTheTarget) {
  auto parent = std::make_shared<GComponent>();
  parent->SetSize(300, 200);
  auto child = std::make_shared<GGraph>();
  child->SetSize(280, 50);
  parent->AddChild(child);
  child->AddRelation(*parent, RelationType::Width);
  parent->SetSize(500, 100);
  EXPECT_FLOAT_EQ(child->width(), 480);
  EXPECT_FLOAT_EQ(child->height(), 50) << "only the width follows";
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
  box->SetPivot(0.5f, 0.5f);
  box->SetScale(2, 2);  // about its centre (170, 70) on stage
  Vec2 corner = box->LocalToGlobal({0, 0});
  EXPECT_NEAR(corner.x, 100 + 20 + 50 - 100, 1e-3);
  EXPECT_NEAR(corner.y, 50 + 20 - 40, 1e-3);
  box->SetRotation(90);
  Vec2 back = box->GlobalToLocal(box->LocalToGlobal({10, 5}));
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 5, 1e-3);
}

}  // namespace
}  // namespace plat::ui
