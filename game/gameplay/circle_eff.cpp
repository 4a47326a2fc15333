#include "game/gameplay/circle_eff.h"

#include "platform/scene/game_object.h"

namespace tangent {

void CircleEff::PlayCircleEf(plat::Transform& cirTrans) {
  gameObject().SetActive(false);
  const float s = cirTrans.localScale().x;
  transform().SetLocalScale({s, s, s});
  transform().SetPosition(cirTrans.position());
  gameObject().SetActive(true);  // restarts the highlight's particles and animation
}

}  // namespace tangent
