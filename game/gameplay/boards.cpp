#include "game/gameplay/boards.h"

#include "game/audio/sound_tool.h"
#include "platform/effects/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace tangent {

void AniCtrl::playHit() {
  if (Anitor) Anitor->SetTrigger("hit");
}

void AniCtrl::playIdle(bool tf) {
  idle = tf;
  if (Anitor) Anitor->SetBool("idle", tf);
}

void BounceBoard::Awake() {
  gameObject().SetTag("BounceBoard");
  _aniCtrl = gameObject().GetComponent<AniCtrl>();
}

void BounceBoard::InitBoard(const MapobjData& data) {
  _mapobjData = data;
  objId = data.id;
  transform().SetLocalPosition({data.x, data.y, 0});
  transform().SetLocalRotation(data.eAngleZ);
}

void BounceBoard::OnCollisionEnter(const plat::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
  ++hitCount;
  if (_aniCtrl) _aniCtrl->playHit();
  SoundTool::inst().PlaySoundEffect("Sound/spring", false);
}

void PathBoard::Awake() { gameObject().SetTag("PathBoard"); }

void PathBoard::InitBoard(const MapobjData& data) {
  _mapobjData = data;
  objId = data.id;
  transform().SetLocalPosition({data.x, data.y, 0});
  transform().SetLocalRotation(data.eAngleZ);
  SetLength(data.length);
}

void PathBoard::SetLength(float length) {
  _editLength = length;
  const float pieces = length / _leftObjMinY;
  // The pieces lie along their parent's local y (the template turns that parent so the rail
  // runs from the board's origin to the end of the drawn stroke); the middle piece, one
  // 0.2286 long unit, is stretched along it and the end piece sits at the far end.
  if (_objMiddle) _objMiddle->transform().SetLocalScale({1, pieces, 1});
  if (_objLeft) _objLeft->transform().SetLocalPosition({0, pieces * _leftObjMinY, 0});
}

void PathBoard::OnEdit() {
  BaseObj::OnEdit();
  SetLength(_editLength);
}

}  // namespace tangent
