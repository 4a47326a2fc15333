/*
 * Checks how a tree of transforms turns local placement into world placement, and who is told when
 * that placement changes. Most results pass through sine and cosine in floating point, so they are
 * compared within a tolerance; one test compares bit patterns instead. Reparenting is tested both
 * with the world placement kept and without. The listener test runs a table of changes on one
 * shared tree, where later rows depend on what earlier rows did.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

using TransformTest = testkit::EngineTest;

// Compares by component, since rotated values are not exact. A failure is reported at a line in
// here, so the calling test has to be told from the test name.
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

TEST_F(TransformTest, AnUnturnedParentPlacesChildrenToTheBitAsTheRotationFormulaDoes) {
  // What the rotation formula gives with the library's cosine and sine, signed zeros and all.
  auto formula = [](Vec2 v, float degrees, Vec2 move) {
    // Scale is left out of the formula because the parents in this test keep their scale of 1.
    const float r = degrees * kDeg2Rad, c = fmath::Cos(r), s = fmath::Sin(r);
    return Vec2{v.x * c - v.y * s, v.x * s + v.y * c} + move;
  };
  // Comparing floats with == would take 0 and -0 for equal; the bit patterns differ in the sign
  // bit.
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  const Vec2 moves[] = {{0, 0}, {-0.0f, -0.0f}, {2.5f, -1}};
  // The signed zeros catch a shortcut that merely adds the move. With cosine 1 and sine 0, the
  // point (-0, -1) gives x = -0 - (-0) = +0, and adding a move of -0 leaves +0, while plain
  // addition of -0 and -0 would give -0.
  const Vec2 points[] = {{0, 0}, {-0.0f, 0}, {-0.0f, -1}, {0, -0.0f}, {1.5f, -3.25f}};
  for (float degrees : {0.0f, -0.0f}) {
    for (Vec2 move : moves) {
      // A fresh parent for each pair of angle and move, so nothing carries over from the last one.
      auto& p = scene().CreateObject("p");
      p.transform().SetLocalRotation(degrees);
      p.transform().SetLocalPosition({move.x, move.y, 0});
      for (Vec2 v : points) {
        const Vec2 got = p.transform().TransformPoint(v), want = formula(v, degrees, move);
        EXPECT_EQ(bits(got.x), bits(want.x)) << degrees << " " << v.x << "," << v.y;
        EXPECT_EQ(bits(got.y), bits(want.y)) << degrees << " " << v.x << "," << v.y;
      }
    }
  }
}

TEST_F(TransformTest, SetPositionAndReparentKeepTheWorldPlacement) {
  auto& p = scene().CreateObject("p");
  p.transform().SetLocalPosition({3, -2, 0});
  p.transform().SetLocalRotation(30);
  p.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto& c = scene().CreateObject("c", &p.transform());
  // Takes a world position, so the parent has to be undone: the offset from the parent is (-2, 3,
  // 4), which is then turned back by 30 degrees and divided by the scale of 0.5 in x and y.
  c.transform().SetPosition({1, 1, 4});
  ExpectNear(c.transform().position(), {1, 1, 4});
  // Leaving the parent keeps the world placement by default. The child's own rotation was 0, so
  // the parent's 30 degrees must move into it.
  c.transform().SetParent(nullptr);
  ExpectNear(c.transform().position(), {1, 1, 4});
  EXPECT_NEAR(c.transform().rotation(), 30, 1e-4);
  c.transform().SetParent(&p.transform());
  ExpectNear(c.transform().position(), {1, 1, 4});
  // There and back through the parent's rotation and scale must return the starting point.
  Vec2 local = p.transform().InverseTransformPoint({1, 1});
  Vec2 back = p.transform().TransformPoint(local);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b", &a.transform());
  // b is already a child of a, so this would close a loop. The request is ignored and both
  // existing links stay as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
  auto& p = scene().CreateObject("p");
  auto& a = scene().CreateObject("a", &p.transform());
  auto& b = scene().CreateObject("b", &p.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
  // Moving b to the front pushes a from index 0 to index 1.
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(p.transform().GetChild(0), &b.transform());
  EXPECT_EQ(p.transform().GetChild(1), &a.transform());
  scene().CreateObject("deep", &a.transform());
  EXPECT_NE(p.transform().Find("a/deep"), nullptr);
  // "deep" exists under a, not under b, so a path has to match at each step and not just at its
  // last name.
  EXPECT_EQ(p.transform().Find("b/deep"), nullptr);
}

// A listener hears every change that can move its transform in the world, and nothing else.
TEST_F(TransformTest, AListenerHearsItsOwnAndItsAncestorsChangesOnly) {
  struct Count : TransformListener {
    int heard = 0;
    void OnTransformChanged(Transform&) override { ++heard; }
  };
  auto& root = scene().CreateObject("root");
  auto& other = scene().CreateObject("other");
  auto& mid = scene().CreateObject("mid", &root.transform());
  auto& leaf = scene().CreateObject("leaf", &mid.transform());
  auto& below = scene().CreateObject("below", &leaf.transform());
  auto& sibling = scene().CreateObject("sibling", &mid.transform());
  // Lives on the stack while the scene outlives the test body, so it has to be removed again
  // before the test returns.
  Count count;
  leaf.transform().AddListener(count);

  struct Case { const char* change; std::function<void()> act; bool heard; };
  const Case cases[] = {
      {"own local position", [&] { leaf.transform().SetLocalPosition({1, 0, 0}); }, true},
      {"own world position", [&] { leaf.transform().SetPosition({2, 0, 0}); }, true},
      {"own rotation", [&] { leaf.transform().SetRotation(10); }, true},
      {"own scale", [&] { leaf.transform().SetLocalScale({2, 2, 1}); }, true},
      {"the root's position", [&] { root.transform().SetLocalPosition({0, 3, 0}); }, true},
      {"the parent's rotation", [&] { mid.transform().SetLocalRotation(45); }, true},
      {"a child's position", [&] { below.transform().SetLocalPosition({1, 1, 0}); }, false},
      {"a sibling's position", [&] { sibling.transform().SetLocalPosition({1, 1, 0}); }, false},
      {"an unrelated object", [&] { other.transform().SetPosition({5, 5, 0}); }, false},
      {"sibling order", [&] { leaf.transform().SetAsLastSibling(); }, false},
      {"the parent moves under another root (world placement kept)", [&] { mid.transform().SetParent(&other.transform()); }, true},
      {"the new root's position", [&] { other.transform().SetPosition({0, 0, 0}); }, true},
      {"the old root's position", [&] { root.transform().SetPosition({7, 7, 0}); }, false},
      {"the parent leaves without keeping its place", [&] { mid.transform().SetParent(nullptr, false); }, true},
  };
  // The rows run in order on one tree. Once mid has moved under other, moves of other are heard
  // and moves of root are not, so reordering the rows would make their expected flags wrong.
  for (const Case& c : cases) {
    count.heard = 0;
    c.act();
    // Asks whether the listener heard anything, not how often: one change may notify more than
    // once.
    EXPECT_EQ(count.heard > 0, c.heard) << c.change;
  }

  leaf.transform().RemoveListener(count);
  count.heard = 0;
  // Both a change of its own and one of its parent are tried, the two ways in which the leaf was
  // heard before.
  leaf.transform().SetPosition({0, 0, 0});
  mid.transform().SetPosition({1, 0, 0});
  EXPECT_EQ(count.heard, 0) << "after removal";
}

}  // namespace
}  // namespace plat
