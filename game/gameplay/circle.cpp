/*
 * Keeps a circle in step with its map record: InitCircle holds a pointer to the record, sizes and
 * places the object from it and picks the picture. Data flows back when FreshSize or GetEditData
 * writes the transform and classes into that same record. OnChangeStatu and OnReplay switch the
 * circle between spent and fresh, with addScore 0 marking a spent one.
 */
#include "game/gameplay/circle.h"

#include <cmath>

#include "game/editor/editor_link.h"
#include "game/gameplay/sprite_res_mgr.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace tangent {

void Circle::Awake() {
  if (_sprite) _sRender = _sprite->GetComponent<plat::SpriteRenderer>();
  // Both states are made from this colour by changing only its alpha.
  if (_sRender) _defaultColor = _sRender->color;
  gameObject().SetTag("Circle");
}

void Circle::InitCircle(MapobjData& dataFromJson) {
  mobjData = &dataFromJson;
  addScore = 1;
  FreshObj();
  // Classes take the record's numbers truncated toward zero; the exact floats still set the
  // size (FreshObj) and the orbit speed (the ball reads the record).
  SetSpeedType(static_cast<int>(std::trunc(dataFromJson.speed)));
  SetDiamType(static_cast<int>(std::trunc(dataFromJson.scale)));
}

void Circle::FreshObj() {
  if (!mobjData) return;
  const float s = mobjData->scale * ConfigVal::OBJ_SCALE_RATE;
  transform().SetLocalScale({s, s, s});
  transform().SetLocalPosition({mobjData->x, mobjData->y, 0});
  objId = mobjData->id;
}

void Circle::SetSpeedType(int v) {
  if (IsCircleSpeed(v)) CirSpeed = static_cast<CircleSpeed>(v);
}

void Circle::SetDiamType(int v) {
  if (IsCircleSize(v)) CDiameter = static_cast<CircleSize>(v);
  SetSprite(v);
}

void Circle::SetSprite(int diam) {
  if (!_sRender) return;
  SpriteResMgr* res = SpriteResMgr::Instance();
  _sRender->sprite = res ? res->GetCircleSpriteByDiameter(diam) : nullptr;
}

void Circle::OnChangeStatu() {
  addScore = 0;
  if (_sRender) _sRender->color = _defaultColor.WithAlpha(_MIN_ALPA);
}

void Circle::OnReplay() {
  gameObject().SetActive(true);
  addScore = 1;
  if (_sRender) _sRender->color = _defaultColor.WithAlpha(_NOMAL_ALPA);
}

// The classes replace the record's own numbers, so a fractional scale comes back whole. Before
// InitCircle has run the result is an empty record.
MapobjData Circle::GetEditData() {
  if (!mobjData) return {};
  const plat::Vec3 p = transform().localPosition();
  mobjData->x = p.x;
  mobjData->y = p.y;
  mobjData->z = 0;
  mobjData->scale = static_cast<float>(CDiameter);
  mobjData->speed = static_cast<float>(CirSpeed);
  return *mobjData;
}

void Circle::FreshSize() {
  if (!mobjData) return;
  const plat::Vec3 p = transform().localPosition();
  mobjData->x = p.x;
  mobjData->y = p.y;
  mobjData->scale = static_cast<float>(CDiameter);
  mobjData->speed = static_cast<float>(CirSpeed);
  const float s = mobjData->scale * ConfigVal::OBJ_SCALE_RATE;
  transform().SetLocalScale({s, s, s});
  transform().SetLocalPosition({mobjData->x, mobjData->y, 0});
  plat::Log::Info("inspector fresh circle");
  EditorLink::DrawDropLine(GetPath());
}

std::vector<plat::Vec3> Circle::GetPath() const {
  constexpr float kCos45 = 0.70710677f;
  const plat::Vec3 c = transform().position();
  // Adding one OBJ_SCALE_RATE before halving means a circle of record scale 4 gets the radius of a
  // scale 5 one; kCos45 splits that radius into equal x and y offsets.
  const float r = (transform().localScale().x + ConfigVal::OBJ_SCALE_RATE) * 0.5f * kCos45;
  const plat::Vec3 p0{c.x + r, c.y - r, 0};
  const float speed = mobjData ? mobjData->speed : 0;
  const float v = speed * ConfigVal::SPEED_RATE * kCos45 * ConfigVal::STABLE_FRAME;
  std::vector<plat::Vec3> path{p0};
  float t = 0;
  for (int k = 1; k <= 60; ++k) {
    t += 0.0333f;
    // The 0.4 is half of the 0.8 set by Fight::OpenGravity, so the two change together. At the
    // last point t is about 2, a fall of about 1.6 units.
    path.push_back({p0.x + v * t, p0.y + v * t - 0.4f * t * t, 0});
  }
  return path;
}

}  // namespace tangent
