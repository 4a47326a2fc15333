#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

using TransformTest = testkit::EngineTest;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, ChildComposesParentTranslationRotationAndScale) {
  auto& p = scene().CreateObject("p");
  p.transform().SetLocalPosition({10, 5, 1});
  p.transform().SetLocalRotation(90);
  p.transform().SetLocalScale({2, 2, 1});
  auto& c = scene().CreateObject("c", &p.transform());
  c.transform().SetLocalPosition({1, 0, 2});
  // (1,0) scaled by 2 -> (2,0), rotated 90 degrees -> (0,2), moved -> (10,7); z adds.
  ExpectNear(c.transform().position(), {10, 7, 3});
  EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
  ExpectNear(c.transform().lossyScale(), {2, 2, 1});
}

TEST_F(TransformTest, SetPositionAndReparentKeepTheWorldPlacement) {
  auto& p = scene().CreateObject("p");
  p.transform().SetLocalPosition({3, -2, 0});
  p.transform().SetLocalRotation(30);
  p.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto& c = scene().CreateObject("c", &p.transform());
  c.transform().SetPosition({1, 1, 4});
  ExpectNear(c.transform().position(), {1, 1, 4});
  c.transform().SetParent(nullptr);
  ExpectNear(c.transform().position(), {1, 1, 4});
  EXPECT_NEAR(c.transform().rotation(), 30, 1e-4);
  c.transform().SetParent(&p.transform());
  ExpectNear(c.transform().position(), {1, 1, 4});
  Vec2 local = p.transform().InverseTransformPoint({1, 1});
  Vec2 back = p.transform().TransformPoint(local);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b", &a.transform());
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
  auto& p = scene().CreateObject("p");
  auto& a = scene().CreateObject("a", &p.transform());
  auto& b = scene().CreateObject("b", &p.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(p.transform().GetChild(0), &b.transform());
  EXPECT_EQ(p.transform().GetChild(1), &a.transform());
  scene().CreateObject("deep", &a.transform());
  EXPECT_NE(p.transform().Find("a/deep"), nullptr);
  EXPECT_EQ(p.transform().Find("b/deep"), nullptr);
}

}  // namespace
}  // namespace plat
