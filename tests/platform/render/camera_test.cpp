/*
 * Checks how a camera maps between world and screen coordinates and which camera counts as the
 * main one. The numbers assume a 1280 x 720 window.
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
  // One unit right of and one above the camera at (3, -1), at 90 px per unit: 640 + 90 = 730 and
  // 360 - 90 = 270.
  EXPECT_EQ(cam.WorldToScreenPoint({4, 0}), (Vec2{730, 270})) << "world y up is screen y down";
  const Vec2 points[] = {{0, 0}, {-7.25f, 2.5f}, {10, -3}};
  for (Vec2 w : points) {
    Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
  }
  Vec2 corner = cam.ScreenToWorldPoint({0, 0});
  // The half-width is the half-height times the aspect ratio, 4 * 1280 / 720 = 7.11, so the left
  // edge is at 3 - 7.11 = -4.11.
  EXPECT_NEAR(corner.x, 3 - 4 * 1280.0f / 720.0f, 1e-4);
  EXPECT_NEAR(corner.y, 3, 1e-4);
  EXPECT_NEAR(cam.UnitsPerPixel(), 8.0f / 720.0f, 1e-6);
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
}

}  // namespace
}  // namespace plat
