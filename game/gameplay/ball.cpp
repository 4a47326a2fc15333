/*
 * Moves the ball between two states: riding a circle, where isHit is true and Update computes the
 * position from an angle, and flying, where the physics body moves under a force applied in
 * FixedUpdate. A collision with a circle starts the ride and OnJump ends it with a velocity along
 * the tangent. Falling below _MIN_Y or flying for AUTO_LOSE_TIME costs a life; the ball then
 * returns above its last circle, or the lost window opens when no life is left. _isBeforeFirstHit
 * holds back taps and these losses until shortly after a touch.
 */
#include "game/gameplay/ball.h"

#include <algorithm>
#include <cmath>

#include "game/audio/sound_tool.h"
#include "game/core/time_gap_mgr.h"
#include "game/editor/editor_link.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/effect_mgr.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "game/gameplay/sprite_res_mgr.h"
#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/effects/trail_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tweens.h"

namespace tangent {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void Ball::Awake() {
  _rigBody = gameObject().GetComponent<plat::Rigidbody>();
  if (_trail)
    if (auto* trail = _trail->GetComponent<plat::TrailRenderer>()) {
      trail->widthStart = 0.025f;
      trail->widthEnd = 0.005f;
    }
  ShowTypeLook();
  FreshBall();
  gameObject().SetTag("Ball");
}

void Ball::FreshBall() {
  // Recorded so that OnReplay, and a lost life before any capture, can put the ball back here.
  _beginPos = transform().localPosition();
  const float s = ConfigVal::OBJ_SCALE_RATE;
  transform().SetLocalScale({s, s, s});
}

void Ball::InitBall(const MapobjData& jsondata) {
  _loseTime = 0;
  _deathCont = 0;
  _deathObjIdStr.clear();
  transform().SetLocalPosition({jsondata.x, jsondata.y, 0});
  _beginPos = transform().localPosition();
  // The map's start is the saved start until the intro (or the editor) saves another: a map
  // saved from the editor before its intro has ended keeps its own ball start.
  _startPos = _beginPos;
}

void Ball::OnReplay() {
  _loseTime = 0;
  _isBeforeFirstHit = true;
  _deathCont = 0;
  _deathObjIdStr.clear();
  // A move still running could overwrite the start position set below.
  plat::Tweens::Kill(&transform());
  curLife = GameConfig::BALL_DEFAULT_LIFES;
  if (Fight* f = Fight::Instance()) f->SetBallLife(curLife);
  _curOffx = _curOffy = 0;
  isHit = false;
  if (_rigBody) _rigBody->SetVelocity({0, 0});
  transform().SetLocalPosition(_beginPos);
}

void Ball::FixedUpdate() {
  Fight* f = Fight::Instance();
  if (!_rigBody || !f) return;
  // The pull acts at the world origin, as the game always applied it; the spin it gives the
  // small body stays within the engine's cap.
  _rigBody->AddForceAtPosition({0, f->gForce}, {0, 0});
}

void Ball::Update() {
  if (isHit) {
    MoveCirleW();
    _curOffx = _curOffy = 0;
    // Riding clears the flight timer, so AUTO_LOSE_TIME measures one flight and not the sum of
    // several.
    _loseTime = 0;
    return;
  }
  // Stays set until kJumpLock after a touch, and is set again by a lost life, so a ball waiting
  // below _MIN_Y does not lose a life on each frame.
  if (_isBeforeFirstHit) return;
  Fight* f = Fight::Instance();
  if (!f) return;
  if (transform().localPosition().y < _MIN_Y) {
    DecreceLife();
  } else if (f->IsLongDist()) {
    // An x offset of 0 means none has been taken yet: the offset is read when the ball gets far
    // away and then kept, so the camera follows at a steady distance.
    if (_curOffx == 0) {
      plat::Vec3 off = f->GetMoveOffset();
      _curOffx = off.x;
      _curOffy = off.y;
      f->StopCamAction();
    }
    f->CamfollowBall(_curOffx, _curOffy);
  } else {
    _curOffx = _curOffy = 0;
  }
  if (f->isPlaying) {
    _loseTime += plat::Time::deltaTime();
    if (_loseTime >= ConfigVal::AUTO_LOSE_TIME) {
      DecreceLife();
      _loseTime = 0;
    }
  }
}

void Ball::MoveCirleW() {
  // _omigaW is the turn per _STANDAR_TIME_DT, so a frame twice that long turns the ball by 2 *
  // _omigaW and the orbit speed does not depend on the frame rate.
  _curAngle += (plat::Time::deltaTime() / _STANDAR_TIME_DT) * _omigaW;
  if (_curAngle > kTwoPi) _curAngle = 0;  // the excess is dropped, not carried
  transform().SetLocalPosition({_curCenter.x + _distR * plat::fmath::Cos(_curAngle), _curCenter.y + _distR * plat::fmath::Sin(_curAngle), 0});
}

void Ball::OnCollisionEnter(const plat::Collision& collision) {
  if (collision.gameObject)
    if (Circle* circle = collision.gameObject->GetComponent<Circle>()) {
      if (IsLeaving(*circle)) return;
      if (_rigBody) _rigBody->SetVelocity({0, 0});
      TransToRroundMove(*circle);
    }
  // Touching something other than a circle starts this timer as well. The handle is checked when
  // it fires because the ball may be gone by then.
  if (_isBeforeFirstHit) {
    plat::Tweens::DelayedCall(kJumpLock, [self = handle<Ball>()] {
      if (Ball* b = self.get()) b->_isBeforeFirstHit = false;
    }).SetLink(handle<Ball>());
  }
}

// The ball rides its orbit touching the circle's rim, so the physics may report a fresh touch in
// the first steps after a tap has released it: the circle it has just left does not catch it
// again then (the tap would be lost). A ball that comes back to that circle later is caught.
bool Ball::IsLeaving(Circle& circle) const {
  return !isHit && circle.handle<Circle>() == _curHitCircle && plat::Time::time() - _releasedAt < kLeavingTime;
}

// Turns a touch into a ride: centre, radius, starting angle and turn rate are derived here once,
// and MoveCirleW works from them. A ball already riding keeps its orbit whatever else it touches.
void Ball::TransToRroundMove(Circle& circle) {
  if (isHit) return;
  if (Fight* f = Fight::Instance()) f->OpenGravity(false);
  const plat::Vec3 c = circle.transform().localPosition();
  _curCenter = {c.x, c.y};
  _lineSpeed = (circle.mobjData ? circle.mobjData->speed : 0) * ConfigVal::SPEED_RATE;
  const plat::Vec3 p = transform().localPosition();
  _curAngle = Fight::RadSigned({p.x - c.x, p.y - c.y, 0}, {1, 0, 0}, {0, 0, -1});
  // Scales serve as diameters, so half their sum puts the rims in contact. Ball 0.2 and circle 1.0
  // give 0.6, and a _lineSpeed of 0.03 then gives a turn of 0.05 radians.
  _distR = (transform().localScale().x + circle.transform().localScale().x) * 0.5f;
  isHit = true;
  _omigaW = _distR > 0 ? _lineSpeed / _distR : 0;
  if (_trail && !_trail->activeSelf()) ShowTtail(true);
  playCricleEf(circle);
  SoundTool::inst().PlaySoundEffect("Sound/hitCircle", false);
}

void Ball::playCricleEf(Circle& circle) {
  Fight* f = Fight::Instance();
  // The link is drawn before _curHitCircle is overwritten below, as it needs both ends. On the
  // first capture there is no previous circle and no line.
  if (Circle* prev = _curHitCircle.get(); prev && f) f->LinkCircleLine(*prev, circle);
  _curHitCircle = circle.handle<Circle>();
  if (f) {
    f->PlayCircleEf(circle.transform());
    f->FollowCamDur(_curCenter.x, _curCenter.y, -1);
  }
  circle.OnChangeStatu();
}

void Ball::OnJump() {
  plat::Log::Info(std::string("fight jump---00-isHit==") + TrueFalse(isHit));
  if (!isHit || _isBeforeFirstHit) return;
  isHit = false;
  _releasedAt = plat::Time::time();
  plat::Log::Info("fight jump---111---jump out==");
  // Adding a quarter turn gives the tangent: at angle 0, right of the circle, the ball leaves
  // straight up. A negative speed flips the velocity, which matches its clockwise ride.
  const float a = _curAngle + 1.5707964f;
  const float v = _lineSpeed * ConfigVal::STABLE_FRAME;
  if (_rigBody) _rigBody->SetVelocity({plat::fmath::Cos(a) * v, plat::fmath::Sin(a) * v});
  if (Fight* f = Fight::Instance()) f->OpenGravity(true);
  SoundTool::inst().PlaySoundEffect("Sound/btnClick", false);
}

void Ball::DecreceLife() {
  // With no lives left a further call does nothing, so OnDeath is not repeated.
  if (curLife <= 0) return;
  plat::Log::Info("ball DecreceLife******aaa");
  _isBeforeFirstHit = true;
  Fight* f = Fight::Instance();
  if (f) f->StopCamAction();
  LoseOneLife();
  if (curLife == 0) {
    OnDeath();
  } else {
    if (f) {
      f->OpenGravity(false);
      f->PlayDeathEf([self = handle<Ball>()] {
        if (Ball* b = self.get()) b->BallToLastCircle(1);
      });
    }
  }
  ShowTtail(false);
}

void Ball::LoseOneLife() {
  plat::Log::Info("LoseOneLife******* " + std::to_string(curLife));
  curLife = std::max(0, curLife - 1);
  // Before any capture there is no circle to name; the list then records 0.
  Circle* last = _curHitCircle.get();
  // Losses after circles 4, 4 and 7 give "4,4,7,", with a comma after each id.
  _deathObjIdStr += std::to_string(last ? last->objId : 0) + ",";
  SoundTool::inst().PlaySoundEffect("Sound/lose", false);
}

void Ball::OnDeath() {
  plat::Log::Info("ball OnDeath******aaa");
  isHit = false;
  ++_deathCont;
  Fight* f = Fight::Instance();
  if (f) f->OpenGravity(false);
  if (_rigBody) _rigBody->SetVelocity({0, 0});
  ShowTtail(false);
  if (f) f->SetBallLife(0);
  if (EffectMgr* fx = EffectMgr::Instance()) fx->PlayDecreaceLife(0, nullptr);
  if (f)
    f->PlayDeathEf([self = handle<Ball>()] {
      Ball* b = self.get();
      if (!b) return;
      b->ShowTtail(false);
      if (Fight* fight = Fight::Instance()) fight->OnPopLostWindow();
    });
}

// Puts the ball above the last caught circle and restarts play: actType 1 follows a lost life and
// resumes from the effect's callback, 2 follows a reward and resumes after 1.5 seconds. Any other
// value just places the ball and moves the camera.
void Ball::BallToLastCircle(int actType) {
  isHit = false;
  if (_rigBody) _rigBody->SetVelocity({0, 0});
  Circle* last = _curHitCircle.get();
  // With no circle caught yet in this scene the ball goes back above its map start.
  plat::Vec3 at = _beginPos;
  if (last) {
    const plat::Vec3 c = last->transform().localPosition();
    // Half the circle's scale reaches its top edge and 0.1 is added on top: a circle at y 3 with
    // scale 1.2 puts the ball's centre at 3.7.
    at = {c.x, c.y + last->transform().localScale().y * 0.5f + 0.1f, 0};
  }
  transform().SetLocalPosition(at);
  gameObject().SetActive(true);
  Fight* f = Fight::Instance();
  if (actType == 2) {
    if (EffectMgr* fx = EffectMgr::Instance()) fx->PlayIncreceLifeEf(curLife);
    plat::Tweens::DelayedCall(1.5f, [] {
      if (Fight* fight = Fight::Instance()) {
        fight->OpenGravity(true);
        fight->ShowGameUI(true);
      }
    }).SetLink(handle<Ball>());
  } else if (actType == 1) {
    if (f) f->SetBallLife(curLife);
    auto resume = [] {
      if (Fight* fight = Fight::Instance()) {
        fight->OpenGravity(true);
        fight->ShowGameUI(true);
      }
    };
    EffectMgr* fx = EffectMgr::Instance();
    if (fx) fx->PlayDecreaceLife(curLife, resume);
    else resume();  // no interface layer (the level checker): nothing to wait for
  }
  if (f) {
    // _curCenter belongs to the circle in _curHitCircle, since both are set on capture, so the
    // camera aims at the circle and not at the ball above it.
    const plat::Vec2 target = last ? _curCenter : plat::Vec2{at.x, at.y};
    f->FollowCamDur(target.x, target.y, 0.5f);
  }
}

void Ball::OnVideoReward(bool canRwd) {
  plat::Log::Info(std::string("reward==") + TrueFalse(canRwd));
  if (!canRwd) return;
  TimeGapMgr::inst().OnNogameTimeEnd();
  curLife += GameConfig::REWAD_ADD_LIFE;
  if (Fight* f = Fight::Instance()) f->ShowGameUI(true);
  FightWindows::Close(FightWindowId::LOST);
  BallToLastCircle(2);
  TimeGapMgr::inst().GetLastRecordTimeAndClear();
}

void Ball::OnPass(std::function<void()> cb) {
  plat::Log::Info("ball onPass******aaa");
  if (_rigBody) _rigBody->SetVelocity({0, 0});
  isHit = false;
  Fight* f = Fight::Instance();
  if (f) {
    f->OpenGravity(false);
    f->ShowGameUI(false);
  }
  const plat::Vec3 p = transform().position();
  plat::MoveTo(transform(), {transform().localPosition().x + 1, p.y, p.z}, 1.5f)
      .SetEase(plat::Ease::Linear)
      .OnComplete([self = handle<Ball>(), cb = std::move(cb)] {
        // cb runs before the handle is resolved, so a ball that cb removes is not touched
        // afterwards.
        if (cb) cb();
        if (Ball* b = self.get()) {
          b->ShowTtail(false);
          b->gameObject().SetActive(false);
        }
      });
  SoundTool::inst().PlaySoundEffect("Sound/win", false);
}

void Ball::ShowTtail(bool b) {
  if (!_trail) return;
  auto* trail = _trail->GetComponent<plat::TrailRenderer>();
  // Clearing first keeps points of the old flight from showing as a streak when the trail comes
  // back elsewhere.
  if (!b && trail) trail->Clear();
  if (trail) trail->SetEnabled(b);
  _trail->SetActive(b);
}

void Ball::ShowTypeLook() {
  struct Look {
    const char* sprite;
    plat::Color trail;
  };
  static constexpr Look kLooks[] = {{"ball_red", {1, 0.36f, 0.42f, 0.9f}},
                                    {"ball_yellow", {1, 0.85f, 0.3f, 0.9f}},
                                    {"ball_green", {0.3f, 0.9f, 0.5f, 0.9f}}};
  // Types run from 1 to 3 in the order of kLooks; others are clamped, so 0 looks red and 7 green.
  const Look& look = kLooks[std::clamp(static_cast<int>(ballType), 1, 3) - 1];
  if (auto* picture = gameObject().GetComponent<plat::SpriteRenderer>())
    if (SpriteResMgr* res = SpriteResMgr::Instance())
      if (plat::SpritePtr sprite = res->GetGameObjSprite(look.sprite)) picture->sprite = sprite;
  if (_trail)
    if (auto* trail = _trail->GetComponent<plat::TrailRenderer>()) {
      trail->startColor = look.trail;
      trail->endColor = look.trail.WithAlpha(0);
    }
}

void Ball::SaveStartPos() { _startPos = transform().localPosition(); }

void Ball::OnEdit() {
  if (!EditorLink::IsOpen()) return;
  SaveStartPos();
  const int type = static_cast<int>(ballType);
  _mapobjData = MapobjData{};
  _mapobjData.typeValue = type;
  _mapobjData.scale = ballSizes[static_cast<std::size_t>(std::clamp(type, 1, 3) - 1)];
  const float s = _mapobjData.scale * ConfigVal::OBJ_SCALE_RATE;
  transform().SetLocalScale({s, s, s});
  ShowTypeLook();
  _mapobjData.x = _startPos.x;
  _mapobjData.y = _startPos.y;
  _mapobjData.typeName = "Ball";
}

// Built afresh from _startPos and ballType, not from _mapobjData, so it does not depend on OnEdit
// having run. Type 2 takes ballSizes[1].
MapobjData Ball::GetEditData() const {
  MapobjData d;
  d.x = _startPos.x;
  d.y = _startPos.y;
  d.z = 0;
  d.typeValue = static_cast<int>(ballType);
  d.scale = ballSizes[static_cast<std::size_t>(std::clamp(static_cast<int>(ballType), 1, 3) - 1)];
  d.typeName = "Ball";
  return d;
}

// Sets up the ride as a capture at the given angle would, but without effects, sound, link line or
// the kJumpLock wait, so OnJump works at once. Running tweens are killed first, or they could move
// the ball off its orbit.
void Ball::PlaceOnOrbit(Circle& circle, float angle) {
  plat::Tweens::Kill(&transform());
  gameObject().SetActive(true);
  const plat::Vec3 c = circle.transform().localPosition();
  _curCenter = {c.x, c.y};
  _lineSpeed = (circle.mobjData ? circle.mobjData->speed : 0) * ConfigVal::SPEED_RATE;
  _distR = (transform().localScale().x + circle.transform().localScale().x) * 0.5f;
  _omigaW = _distR > 0 ? _lineSpeed / _distR : 0;
  _curAngle = angle;
  _curHitCircle = circle.handle<Circle>();
  _isBeforeFirstHit = false;
  _loseTime = 0;
  isHit = true;
  transform().SetLocalPosition({_curCenter.x + _distR * plat::fmath::Cos(angle), _curCenter.y + _distR * plat::fmath::Sin(angle), 0});
  if (_rigBody) {
    // The body goes there at once too, still, as a body resting on its orbit is.
    _rigBody->SetPosition(transform().position().xy());
    _rigBody->SetVelocity({0, 0});
    _rigBody->SetAngularVelocity(0);
  }
  if (Fight* f = Fight::Instance()) f->OpenGravity(false);
}

}  // namespace tangent
