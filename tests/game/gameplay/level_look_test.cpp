// What a player sees of a level: the hazard drawn under the camera wherever it goes, a ball
// drawn far larger than its collider in its type's colour, and a death that flashes where it
// happens, every time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/gameplay/ball.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/ground_strip.h"
#include "game/gameplay/sprite_res_mgr.h"
#include "platform/effects/trail_renderer.h"
#include "platform/physics/circle_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Loads level 1 in a headless engine and checks the picture through the live scene objects rather
// than through rendered pixels. SetUp builds a new engine for each test, so a moved camera or
// recoloured ball does not carry over to the next one. The tests reach everything through fight_,
// which the fixture does not own. They change the camera, the ball or the death effect, step
// frames where the change needs game time, then read transforms, sprites and colours.
class LevelLook : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::EngineConfig c = plat::EngineConfig::ForTests();
    c.startLevel = 1;
    engine_ = std::make_unique<testkit::GameEngine>(c);
    engine_->LoadScene("GameScen");
    Frames(2);
    fight_ = Fight::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use fight_ and its
    // ball without null checks.
    ASSERT_NE(fight_, nullptr);
    ASSERT_NE(fight_->ball, nullptr);
  }
  // A frame is 1/60 s of game time, so 9 frames make 0.15 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  plat::Scene& scene() { return fight_->gameObject().scene(); }

  std::unique_ptr<testkit::StandardEngine> engine_;
  Fight* fight_ = nullptr;
};

TEST_F(LevelLook, TheHazardLinesTheGroundUnderTheCameraWhereverItGoes) {
  plat::GameObject* ground = scene().FindWithTag("Ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->GetComponent<GroundStrip>(), nullptr);
  plat::Camera* cam = plat::Camera::main();
  ASSERT_NE(cam, nullptr);
  // camX is a copy, so the loop can overwrite it with where the camera really ended up.
  for (float camX : {0.3f, 17.9f, -6.5f, 41.0f}) {
    SCOPED_TRACE(camX);
    plat::Vec3 p = cam->transform().position();
    cam->transform().SetPosition({camX, p.y, p.z});
    Frames(1);
    camX = cam->transform().position().x;  // the camera's own follow may have moved it on
    const plat::Vec3 strip = ground->transform().position();
    EXPECT_NEAR(strip.y - fight_->transform().position().y, Fight::_GROUND_Y, 1e-5f) << "on the ground line";
    // remainder gives the signed distance to the nearest multiple, so an offset a hair under a
    // whole tile reads as almost 0, not as almost a full tile.
    EXPECT_NEAR(std::remainder(ground->transform().localPosition().x, GroundStrip::kTileWidth), 0, 1e-4f)
        << "whole tiles, so the spikes stay put in the world";
    const float reach = GroundStrip::kTilesEachSide * GroundStrip::kTileWidth;
    // The orthographic size is half the view's height; a size of 4.5 gives a half width of 8 at
    // 16:9.
    const float halfView = cam->orthographicSize * 16 / 9;
    EXPECT_LT(strip.x - reach, camX - halfView);
    EXPECT_GT(strip.x + reach, camX + halfView);
  }
  // A tile without a sprite is not counted, so a missing picture shows up as a short total.
  int tiles = 0;
  for (plat::Transform* t : ground->transform().children())
    if (auto* r = t->gameObject().GetComponent<plat::SpriteRenderer>(); r && r->sprite) ++tiles;
  EXPECT_EQ(tiles, 2 * GroundStrip::kTilesEachSide + 1) << "every tile has the ground picture";
}

TEST_F(LevelLook, TheBallIsDrawnFarLargerThanItsColliderInItsTypesColour) {
  Ball& ball = *fight_->ball;
  auto* picture = ball.gameObject().GetComponent<plat::SpriteRenderer>();
  auto* collider = ball.gameObject().GetComponent<plat::CircleCollider>();
  ASSERT_TRUE(picture && picture->sprite && collider);
  const float scale = ball.transform().localScale().x;
  EXPECT_NEAR(collider->radius() * 2 * scale, 0.05f, 1e-6f) << "the collider stays the game's size";
  EXPECT_GE(picture->sprite->worldSize().x * scale, 3 * 0.05f) << "drawn at least three times as wide";

  struct Case {
    BallType type;
    const char* sprite;
  };
  for (Case c : {Case{BallType::YELLOW, "ball_yellow"}, Case{BallType::GREEN, "ball_green"}, Case{BallType::RED, "ball_red"}}) {
    SCOPED_TRACE(c.sprite);
    ball.ballType = c.type;
    // No frame is stepped after this call, so it must update both sprite and trail by itself.
    ball.ShowTypeLook();
    EXPECT_EQ(picture->sprite, SpriteResMgr::Instance()->GetGameObjSprite(c.sprite));
    auto* trail = ball._trail->GetComponent<plat::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->startColor.a, 0.5f);
    EXPECT_EQ(trail->endColor.a, 0);
    const plat::Color t = trail->startColor;
    // Gaps between channels are compared instead of exact values, which leaves room to tune the
    // shades. Yellow needs both red and green well above blue.
    switch (c.type) {
      case BallType::RED: EXPECT_GT(t.r, t.g + 0.3f); break;
      case BallType::YELLOW: EXPECT_GT(t.g, t.b + 0.3f); EXPECT_GT(t.r, t.b + 0.3f); break;
      case BallType::GREEN: EXPECT_GT(t.g, t.r + 0.3f); break;
    }
  }
}

// The flash of the death effect: switched on with the effect each time, swelling to about a
// circle across (the level's circles are 0.2 to 1.5) and gone within the effect's second.
TEST_F(LevelLook, EveryDeathFlashesACircleWideWhereItHappens) {
  // The second round shows that the effect plays again after it has switched itself off.
  for (int death = 0; death < 2; ++death) {
    SCOPED_TRACE(death);
    fight_->ball->gameObject().SetActive(true);
    // The ball sits below the death line, at -1.3, so the effect's height of -1 cannot simply be
    // the ball's own.
    fight_->ball->transform().SetLocalPosition({2.5f, -1.3f, 0});
    fight_->PlayDeathEf(nullptr);
    ASSERT_NE(fight_->_deathEff, nullptr);
    plat::Transform* flash = fight_->_deathEff->transform().Find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_NEAR(fight_->_deathEff->transform().localPosition().y, -1, 1e-6f) << "on the death line";
    Frames(9);  // 0.15 s
    auto* r = flash->gameObject().GetComponent<plat::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    EXPECT_GE(r->sprite->worldSize().x * flash->localScale().x, 0.4f);
    EXPECT_GT(r->color.a, 0.5f) << "bright at first";
    // 69 frames in all, 1.15 s, just past the effect's end.
    Frames(60);
    EXPECT_FALSE(fight_->_deathEff->activeSelf()) << "over after its second";
  }
}

}  // namespace
}  // namespace tangent
