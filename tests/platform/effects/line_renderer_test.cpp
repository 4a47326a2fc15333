/*
 * Draws lines in the headless engine and reads pixels back to check their coverage, joints, caps,
 * gradients, transform and fading. MakeLine puts a new line object into the scene, the test
 * adjusts its fields, and Draw renders the scene as it stands. Only the fading test uses
 * StepAndDraw, because it needs the clock to advance. The last test checks the point list alone
 * and draws nothing.
 */
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "platform/app/time.h"
#include "platform/effects/line_renderer.h"

namespace plat {
using testkit::EffectsTest;
using testkit::Frame;
using testkit::Pixel;
namespace {

class LineRendererTest : public EffectsTest {
 protected:
  // Every call adds another object to the same scene, so a test that loops has to destroy its line
  // before making the next.
  LineRenderer& MakeLine(std::vector<Vec3> points, Color color, float width = 0.1f) {
    auto& line = scene().CreateObject("line").AddComponent<LineRenderer>();
    line.SetPositions(points);
    line.SetColor(color);
    line.SetWidth(width);
    return line;
  }
};

TEST_F(LineRendererTest, RedLineOverBlackGivesRedPixelsAlongItAndNoneBeside) {
  MakeLine({{-2, 0}, {2, 0}}, {1, 0, 0, 1});  // 10 px wide, 400 px long
  Frame f = Draw();
  ASSERT_TRUE(f.ok());
  for (float x : {-1.9f, -1.0f, 0.0f, 1.0f, 1.9f}) {
    Pixel on = f.AtWorld({x, 0});
    EXPECT_GT(on.r, 240) << "x=" << x;
    EXPECT_LT(on.g + on.b, 10) << "x=" << x;
    // Half of the 0.1 width is 0.05, or 5 px: the probe at 4 px must be lit and the one at 8 px
    // dark.
    EXPECT_GT(f.AtWorld({x, 0.04f}).r, 240) << "within half the width, x=" << x;
    EXPECT_LT(f.AtWorld({x, 0.08f}).r, 10) << "beyond half the width, x=" << x;
  }
  EXPECT_LT(f.AtWorld({2.05f, 0}).r, 10) << "no cap: the line stops at its end point";
}

TEST_F(LineRendererTest, BentLineHasNoGapAtItsJoint) {
  // A right-angle turn: the outer corner lies past the end of one segment and before the start
  // of the next, so only a joint covers it.
  MakeLine({{-1, -1}, {0, 0}, {1, -1}}, {0, 1, 0, 1}, 0.2f);
  Frame f = Draw();
  EXPECT_GT(f.AtWorld({0, 0.05f}).g, 240);
  // At a right angle the mitre's tip lies half the width times the square root of 2 from the
  // joint: 0.1 * 1.414 = 0.141. So 0.12 is covered and 0.2 is not.
  EXPECT_GT(f.AtWorld({0, 0.12f}).g, 240) << "the mitre reaches past half the width";
  EXPECT_LT(f.AtWorld({0, 0.2f}).g, 10);
}

TEST_F(LineRendererTest, RoundCapsExtendPastTheEndPoints) {
  struct Case {
    int capVertices;
    bool coveredPastEnd;
  };
  for (Case c : {Case{0, false}, Case{8, true}}) {
    LineRenderer& line = MakeLine({{-1, 0}, {1, 0}}, {1, 1, 1, 1}, 0.4f);
    line.numCapVertices = c.capVertices;
    Frame f = Draw();
    // A cap of radius 0.2 around the end at x = 1 reaches 1.2, so 1.12 is lit only when there is a
    // cap.
    Pixel past = f.AtWorld({1.12f, 0});
    EXPECT_EQ(past.r > 240, c.coveredPastEnd) << c.capVertices << " cap vertices";
    // This point is 0.12 along and 0.19 up from the end, about 0.225 away and thus outside the
    // radius of 0.2. A square cap would cover it.
    EXPECT_LT(f.AtWorld({1.12f, 0.19f}).r, 10) << "a round cap, not a square one";
    scene().DestroyImmediate(line.gameObject());
  }
}

TEST_F(LineRendererTest, ColourAndWidthRunFromStartToEnd) {
  LineRenderer& line = MakeLine({{-2, 0}, {2, 0}}, {1, 1, 1, 1});
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 1};
  line.startWidth = 0.02f;
  line.endWidth = 0.4f;
  Frame f = Draw();
  // Halfway along, red and blue each stand at half of 255, about 128. The outer probes are 2.5 %
  // in from the ends, hence limits a little short of pure colour.
  Pixel start = f.AtWorld({-1.9f, 0}), middle = f.AtWorld({0, 0}), end = f.AtWorld({1.9f, 0});
  EXPECT_GT(start.r, 230);
  EXPECT_LT(start.b, 25);
  EXPECT_NEAR(middle.r, 128, 8);
  EXPECT_NEAR(middle.b, 128, 8);
  EXPECT_GT(end.b, 230);
  // The line is about 0.03 wide here, so 0.1 off its axis is dark; at x = 1.9 it is about 0.39
  // wide and still covers 0.15.
  EXPECT_LT(f.AtWorld({-1.9f, 0.1f}).r + f.AtWorld({-1.9f, 0.1f}).b, 10) << "thin at the start";
  EXPECT_GT(f.AtWorld({1.9f, 0.15f}).b, 200) << "wide at the end";
}

TEST_F(LineRendererTest, LocalSpacePointsFollowTheTransform) {
  LineRenderer& line = MakeLine({{0, 0}, {1, 0}}, {1, 1, 1, 1});
  line.useWorldSpace = false;
  line.transform().SetLocalPosition({-1, 1, 0});
  line.transform().SetLocalRotation(90);  // the line now runs up from (-1, 1)
  Frame f = Draw();
  // Turned by 90 degrees and moved, the end (1, 0) lands on (-1, 2), so this is the middle. The
  // next probe is where the line would lie if the rotation were ignored.
  EXPECT_GT(f.AtWorld({-1, 1.5f}).r, 240);
  EXPECT_LT(f.AtWorld({-0.5f, 1}).r, 10);
}

TEST_F(LineRendererTest, FadingOutOverFramesDimsThePixelsUntilNoneShow) {
  // A white link line fading to transparent over 1.2 s, its colour set every frame.
  LineRenderer& line = MakeLine({{-1, 0}, {0, 0.5f}, {1, 0}}, {1, 1, 1, 1});
  const float start = Time::time();
  // Above any 8-bit level, so the first comparison passes.
  int previous = 256;
  // 80 frames at 60 per second are 1.33 s, enough to get past the 1.2 s fade; max then holds alpha
  // at 0.
  for (int frame = 0; frame < 80; ++frame) {
    float alpha = std::max(0.0f, 1 - (Time::time() - start) / 1.2f);
    line.SetColor(Color::White().WithAlpha(alpha));
    Frame f = StepAndDraw();
    int level = f.AtWorld({0, 0.5f}).r;
    EXPECT_NEAR(level, 255 * alpha, 3) << "frame " << frame;
    EXPECT_LE(level, previous) << "frame " << frame;
    previous = level;
  }
  EXPECT_EQ(previous, 0) << "faded out after 1.2 s";
  EXPECT_TRUE(line.lastMesh().empty()) << "a transparent line draws nothing";
}

TEST_F(LineRendererTest, SetPositionOutsideTheLineIsRefused) {
  LineRenderer& line = MakeLine({{0, 0}, {1, 0}}, {1, 1, 1, 1});
  // Valid indices are 0 and 1. Writing one past the end does not grow the line; only
  // SetPositionCount below makes room for index 2.
  line.SetPosition(2, {5, 5});
  line.SetPosition(-1, {5, 5});
  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(1), Vec3(1, 0, 0));
  line.SetPositionCount(3);
  line.SetPosition(2, {2, 0});
  EXPECT_EQ(line.GetPosition(2), Vec3(2, 0, 0));
}

}  // namespace
}  // namespace plat
