#pragma once
// A circle the ball is captured by and orbits. It does not move; it has a size and a speed
// class from its map record, a picture by its diameter, an order index along the level, and a
// fresh/spent flag. Circles are pooled across levels, so InitCircle sets all a level needs.
#include <vector>

#include "game/gameplay/base_obj.h"
#include "game/gameplay/game_config.h"
#include "game/gameplay/map_data.h"
#include "platform/core/math.h"

namespace plat {
class GameObject;
class SpriteRenderer;
}  // namespace plat

namespace tangent {

class Circle : public BaseObj {
 public:
  static constexpr float _MIN_ALPA = 0.3f;    // opacity of a spent circle
  static constexpr float _NOMAL_ALPA = 0.7f;  // opacity of a fresh circle

  CircleSpeed CirSpeed = CircleSpeed::SPEED5;
  CircleSize CDiameter = CircleSize::DIAMETER10;
  // The record the circle was built from; it belongs to the loaded map, which outlives it.
  MapobjData* mobjData = nullptr;
  plat::GameObject* _sprite = nullptr;  // the picture child, set by the template
  int addScore = 1;
  int _indx = 0;

  void Awake() override;

  void InitCircle(MapobjData& dataFromJson);
  void FreshObj();
  void SetSpeedType(int v);
  void SetDiamType(int v);
  void SetSprite(int diam);
  void OnChangeStatu();
  void OnReplay();
  MapobjData GetEditData();
  void FreshSize();
  // The flight of a ball released at -45 degrees on the orbit: 61 points over about 2 s.
  std::vector<plat::Vec3> GetPath() const;

  plat::SpriteRenderer* renderer() const { return _sRender; }

 private:
  plat::SpriteRenderer* _sRender = nullptr;
  plat::Color _defaultColor;
};

}  // namespace tangent
