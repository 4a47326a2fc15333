// The level controller's camera: the intro placement that pairs with the level's rise, the
// glide to each circle that captures the ball, and the rigid follow of a ball that flies too
// far from the view centre. The camera looks a little ahead to the right and, except at the
// intro, never goes below height 0.
#include <cmath>

#include "game/gameplay/ball.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/scene/game_object.h"

namespace tangent {

void Fight::InitBeginingCamPos() {
  plat::Vec3 t;
  if (_firstCircle) t = _firstCircle->transform().localPosition();
  else if (ball) t = ball->transform().localPosition() - plat::Vec3{0, 0.3f, 0};
  transform().SetLocalPosition({0, _GROUND_Y - t.y, 0});
  if (mainCam) mainCam->SetPosition({t.x + _CENTER_OFFSET_X, t.y, mainCam->position().z});
}

void Fight::FollowCamDur(float x, float y, float dt) {
  if (!mainCam) return;
  StopCamAction();
  const float seconds = dt == -1 ? kDefaultGlide : dt;
  plat::MoveTo(*mainCam, {x + _CENTER_OFFSET_X, y > 0 ? y : 0, mainCam->position().z}, seconds)
      .SetEase(plat::Ease::Linear)
      .OnComplete([self = handle<Fight>()] {
        if (Fight* f = self.get(); f && f->_isOpenEditor) f->ShowDebugID();
      });
}

bool Fight::IsLongDist() const {
  if (!ball || !mainCam) return false;
  const plat::Vec3 b = ball->transform().localPosition(), c = mainCam->position();
  return GetOffsetX(b, c) >= _CAM_FLLOW_LEN_X || GetOffsetY(b, c) >= _CAM_FLLOW_LEN;
}

float Fight::GetOffsetX(plat::Vec3 a, plat::Vec3 b) { return std::fabs(a.x - b.x); }
float Fight::GetOffsetY(plat::Vec3 a, plat::Vec3 b) { return std::fabs(a.y - b.y); }

plat::Vec3 Fight::GetMoveOffset() const {
  if (!ball || !mainCam) return {};
  return mainCam->position() - ball->transform().localPosition();
}

void Fight::CamfollowBall(float dx, float dy) {
  if (!ball || !mainCam) return;
  const plat::Vec3 b = ball->transform().localPosition();
  const float y = b.y + dy;
  mainCam->SetPosition({b.x + dx, y < 0 ? 0 : y, mainCam->position().z});
}

void Fight::StopCamAction() {
  if (mainCam) plat::Tweens::Kill(mainCam);
}

}  // namespace tangent
