/*
 * Moves an object at a fixed pace and checks the trail it leaves, both as recorded points and as
 * drawn pixels. Mover shifts the object every frame and TrailRenderer records its positions and
 * lets them age out. Frames advances both; Draw only renders, so it adds no points and is needed
 * before lastMesh reflects a change.
 */
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "platform/effects/trail_renderer.h"

namespace plat {
using testkit::EffectsTest;
using testkit::Frame;
using testkit::Pixel;
namespace {

// Moves its object right by a fixed step every frame, as a flying ball does.
class Mover : public Component {
 public:
  // Distance per frame, not per second. Tests can set it to zero to bring the object to rest.
  Vec3 step{0.05f, 0, 0};
  void Update() override { transform().SetLocalPosition(transform().localPosition() + step); }
};

// The trail's 0.45 s are 27 frames, so after the usual 20 frames no point has aged out yet.
class TrailRendererTest : public EffectsTest {
 protected:
  TrailRendererTest() {
    auto& go = scene().CreateObject("ball");
    go.transform().SetLocalPosition({-2, 0, 0});
    mover = &go.AddComponent<Mover>();
    trail = &go.AddComponent<TrailRenderer>();
    trail->time = 0.45f;
    trail->widthStart = 0.2f;
    trail->widthEnd = 0.02f;
    trail->startColor = Color::White();
    trail->endColor = Color::White().WithAlpha(0);
  }
  Mover* mover;
  TrailRenderer* trail;
};

TEST_F(TrailRendererTest, DrawsBehindTheObjectBrightAndWideAtTheHead) {
  Frames(20);  // 19 steps of 0.05: the object is at x = -1.05
  Frame f = Draw();
  ASSERT_TRUE(f.ok());
  const float head = trail->transform().position().x;
  EXPECT_GT(trail->positionCount(), 10);
  Pixel nearHead = f.AtWorld({head - 0.05f, 0});
  Pixel nearTail = f.AtWorld({head - 0.8f, 0});
  EXPECT_GT(nearHead.r, 200);
  EXPECT_GT(nearTail.r, 10) << "the tail still shows";
  EXPECT_LT(nearTail.r, nearHead.r - 100) << "and fades towards its end";
  // The head is 0.2 wide, so 0.08 off the axis lies inside its half width of 0.1, but outside the
  // tapered tail.
  EXPECT_GT(f.AtWorld({head - 0.05f, 0.08f}).r, 100) << "wide at the head";
  EXPECT_LT(f.AtWorld({head - 0.8f, 0.08f}).r, 10) << "narrow at the tail";
  EXPECT_LT(f.AtWorld({head + 0.1f, 0}).r, 10) << "nothing ahead of the object";
}

TEST_F(TrailRendererTest, ClearEmptiesThePointsAndDrawsNothing) {
  Frames(20);
  ASSERT_GT(trail->positionCount(), 0);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // No frame runs between Clear and this draw, so the moving object cannot record a new point
  // first.
  Frame f = Draw();
  EXPECT_TRUE(trail->lastMesh().empty());
  const float head = trail->transform().position().x;
  for (float back : {0.05f, 0.3f, 0.6f}) EXPECT_LT(f.AtWorld({head - back, 0}).r, 10) << back;
}

TEST_F(TrailRendererTest, PointsAgeOutAfterTheirTimeWhenEmissionStops) {
  Frames(20);
  trail->emitting = false;
  // The object stops too, so the points left behind change only by ageing.
  mover->step = {};
  const int recorded = trail->positionCount();
  ASSERT_GT(recorded, 1);
  // Points are kept oldest first, which puts the newest at the last index.
  const float newest = trail->GetAge(recorded - 1);
  // 26 more frames: the newest point is 0.433 s old, still under 0.45 s.
  Frames(26);
  EXPECT_EQ(trail->positionCount(), 1);
  // The older points are gone, so the one that was last now has index 0.
  EXPECT_NEAR(trail->GetAge(0), newest + 26.0f / 60, 1e-4);
  // Brings its age to at least 28 / 60 = 0.467 s, past the limit of 0.45 s.
  Frames(2);
  EXPECT_EQ(trail->positionCount(), 0);
  Draw();
  EXPECT_TRUE(trail->lastMesh().empty());
}

TEST_F(TrailRendererTest, RecordsOnlyAfterMovingTheMinimumDistance) {
  trail->time = 5;                   // nothing ages out here
  trail->minVertexDistance = 0.12f;  // each frame moves 0.05: a point every third frame
  Frames(31);                        // 30 moves, 1.5 units
  // Moves of 0.05 and 0.10 stay under 0.12 and the third reaches 0.15, so 30 moves give 10 points
  // after the first.
  EXPECT_EQ(trail->positionCount(), 10 + 1);  // the first position, then one per 0.15
  for (int i = 1; i < trail->positionCount(); ++i)
    EXPECT_NEAR(trail->GetPosition(i).x - trail->GetPosition(i - 1).x, 0.15f, 1e-4) << i;
}

}  // namespace
}  // namespace plat
