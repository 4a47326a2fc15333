#pragma once
// The player's ball. Captured by a circle it orbits on a fixed radius at a constant angular
// speed, its position set every frame; a tap releases it along the tangent, and it flies as a
// physics body under the level controller's downward force until a circle captures it, it
// falls below the death height, or 10 s pass. It keeps the attempt's lives and runs the
// life-loss, final-death, revive and pass sequences with the level controller.
#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/base_obj.h"
#include "game/gameplay/game_config.h"
#include "game/gameplay/map_data.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace plat {
class GameObject;
class Rigidbody;
}  // namespace plat

namespace tangent {

class Circle;

class Ball : public BaseObj {
 public:
  static constexpr float _STANDAR_TIME_DT = 0.0333f;  // seconds the orbit step is scaled to
  static constexpr float kTwoPi = 6.2831855f;          // the orbit angle wraps above this
  static constexpr float kJumpLock = 0.5f;             // seconds after a contact before a tap counts
  static constexpr float kLeavingTime = 0.1f;          // seconds after a release in which its own circle lets the ball go
  static constexpr float _MIN_Y = -1;                  // death height, level units

  plat::GameObject* _trail = nullptr;  // the trail child, set by the template
  int curLife = GameConfig::BALL_DEFAULT_LIFES;
  BallType ballType = BallType::RED;
  std::vector<float> ballSizes{1.0f, 1.05f, 1.1f};
  bool isHit = false;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const plat::Collision& collision) override;

  void FreshBall();
  void InitBall(const MapobjData& jsondata);
  void OnReplay();
  void OnJump();
  void DecreceLife();
  void BallToLastCircle(int actType);
  void OnVideoReward(bool canRwd);
  void OnPass(std::function<void()> cb);
  void ShowTtail(bool b);
  void SaveStartPos();
  void OnEdit() override;
  MapobjData GetEditData() const;
  void TransToRroundMove(Circle& circle);
  // True for a touch of the circle the ball has just been released from, while it moves away.
  bool IsLeaving(Circle& circle) const;
  // The picture and the trail colour of the ball's type (red, yellow or green).
  void ShowTypeLook();

  // Read by the level controller, the probes, the level checker and tests.
  int deathCount() const { return _deathCont; }
  const std::string& deathList() const { return _deathObjIdStr; }
  Circle* curHitCircle() const { return _curHitCircle.get(); }
  bool isBeforeFirstHit() const { return _isBeforeFirstHit; }
  float curAngle() const { return _curAngle; }
  float omigaW() const { return _omigaW; }
  float distR() const { return _distR; }
  float lineSpeed() const { return _lineSpeed; }
  float loseTime() const { return _loseTime; }
  plat::Vec2 curOffset() const { return {_curOffx, _curOffy}; }
  plat::Vec3 beginPos() const { return _beginPos; }
  plat::Rigidbody* rigidbody() const { return _rigBody; }
  // The level checker puts the ball straight onto an orbit to try a release from there.
  void PlaceOnOrbit(Circle& circle, float angle);

 private:
  void MoveCirleW();
  void LoseOneLife();
  void OnDeath();
  void playCricleEf(Circle& circle);

  plat::Rigidbody* _rigBody = nullptr;
  int _deathCont = 0;
  plat::Vec3 _beginPos;
  plat::Vec2 _curCenter;
  float _distR = 0;
  plat::Handle<Circle> _curHitCircle;
  float _releasedAt = -1e9f;  // game time of the last release from an orbit
  bool _isBeforeFirstHit = true;
  float _omigaW = 0;
  float _curAngle = 0;
  float _lineSpeed = 0;
  float _curOffx = 0, _curOffy = 0;
  float _loseTime = 0;
  MapobjData _mapobjData;
  std::string _deathObjIdStr;
  plat::Vec3 _startPos;
};

}  // namespace tangent
