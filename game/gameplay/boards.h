#pragma once
// The static pieces a map places besides circles: bounce boards (the ball rebounds off them
// through the physics engine) and path boards (a rail of a stretched middle piece and an end
// piece at the far end).
#include "game/gameplay/base_obj.h"
#include "game/gameplay/map_data.h"

namespace plat {
class Animator;
class GameObject;
}  // namespace plat

namespace tangent {

// The bounce board's animation: a "hit" trigger and an "idle" bool.
class AniCtrl : public plat::Component {
 public:
  plat::Animator* Anitor = nullptr;  // set by the template
  bool idle = false;
  void playHit();
  void playIdle(bool tf);
};

class BounceBoard : public BaseObj {
 public:
  void Awake() override;
  void InitBoard(const MapobjData& data);
  void OnCollisionEnter(const plat::Collision& collision) override;
  const MapobjData& record() const { return _mapobjData; }
  int hitCount = 0;  // rebounds of the ball heard (tests, the checker)

 private:
  AniCtrl* _aniCtrl = nullptr;
  MapobjData _mapobjData;
};

class PathBoard : public BaseObj {
 public:
  static constexpr float _leftObjMinY = 0.2286f;  // length of the middle piece at scale 1
  plat::GameObject* _objLeft = nullptr;    // end piece, set by the template
  plat::GameObject* _objMiddle = nullptr;  // middle piece, set by the template

  void Awake() override;
  void InitBoard(const MapobjData& data);
  void SetLength(float length);
  float GetLength() const { return _editLength; }
  void OnEdit() override;
  const MapobjData& record() const { return _mapobjData; }

 private:
  MapobjData _mapobjData;
  float _editLength = 1;
};

}  // namespace tangent
