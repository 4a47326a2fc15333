/*
 * Checks how an orthographic camera turns world units into window pixels and back, and which
 * camera counts as the main one. The conversions run in a landscape window, then in a tall one
 * where the least aspect takes over. The last test changes two cameras in one scene, so its steps
 * depend on the order they are in.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

using CameraTest = testkit::EngineTest;

TEST_F(CameraTest, WorldAndScreenRoundTripBothWays) {
  auto& go = scene().CreateObject("cam");
  go.transform().SetLocalPosition({3, -1, -10});
  auto& cam = go.AddComponent<Camera>();
  cam.orthographicSize = 4;  // 8 units over 720 px: 90 px per unit
  EXPECT_EQ(cam.WorldToScreenPoint({3, -1}), (Vec2{640, 360})) << "the camera's position is the centre";
  EXPECT_EQ(cam.WorldToScreenPoint({4, 0}), (Vec2{730, 270})) << "world y up is screen y down";
  const Vec2 points[] = {{0, 0}, {-7.25f, 2.5f}, {10, -3}};
  for (Vec2 w : points) {
    Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
  }
  // The top left pixel lies half a view from the camera: x = 3 - 4 * 16/9, about -4.11, and y = -1
  // + 4 = 3.
  Vec2 corner = cam.ScreenToWorldPoint({0, 0});
  EXPECT_NEAR(corner.x, 3 - 4 * 1280.0f / 720.0f, 1e-4);
  EXPECT_NEAR(corner.y, 3, 1e-4);
  EXPECT_NEAR(cam.UnitsPerPixel(), 8.0f / 720.0f, 1e-6);
}

// Below its least aspect a camera keeps the width it would see there and sees more height.
class PortraitCameraTest : public testkit::EngineTest {
 protected:
  // Static because it is called to build the base's argument, before the fixture itself exists.
  static EngineConfig Portrait() {
    EngineConfig c = EngineConfig::ForTests();
    c.width = 1080, c.height = 2340;
    return c;
  }
  PortraitCameraTest() : EngineTest(Portrait()) {}
};

TEST_F(PortraitCameraTest, AWindowNarrowerThanTheLeastAspectSeesTheDesignsWidth) {
  auto& cam = scene().CreateObject("cam").AddComponent<Camera>();
  cam.orthographicSize = 1.35f;
  EXPECT_NEAR(cam.viewSize().y, 2.7f, 1e-5) << "with no least aspect the height holds";
  cam.minAspect = 1136.0f / 640.0f;
  // 1136/640 is 1.775, so the width is 2.7 * 1.775 = 4.7925 units. The window's own aspect, about
  // 0.46, is below that, so the height grows to about 10.38.
  const float designWidth = 2.7f * 1136.0f / 640.0f;
  EXPECT_NEAR(cam.viewSize().x, designWidth, 1e-4);
  EXPECT_NEAR(cam.viewSize().y, designWidth * 2340 / 1080, 1e-4);
  EXPECT_NEAR(cam.ScreenToWorldPoint({1080, 1170}).x, designWidth / 2, 1e-4) << "the right edge";
  EXPECT_NEAR(cam.WorldToScreenPoint({designWidth / 2, 0}).x, 1080, 1e-2);
  EXPECT_NEAR(cam.UnitsPerPixel(), designWidth / 1080, 1e-6);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  auto& a = scene().CreateObject("a").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &a);
  auto& bo = scene().CreateObject("b");
  bo.SetTag("MainCamera");
  auto& b = bo.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &b);
  bo.SetActive(false);
  EXPECT_EQ(Camera::main(), &a);
  bo.SetActive(true);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &a) << "a switched-off camera is not the main one";
  b.SetEnabled(true);
  // Asked both before and after a frame runs, since main must skip b from the moment Destroy is
  // called.
  scene().Destroy(bo);
  EXPECT_EQ(Camera::main(), &a) << "nor one being destroyed";
  Frames(1);
  EXPECT_EQ(Camera::main(), &a);
  scene().Destroy(a.gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace plat
