#pragma once
// Hands out the gameplay sprites by name, above all the circle sprite for a diameter class.
#include <map>
#include <string>
#include <vector>

#include "platform/core/run_instance.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace tangent {

class SpriteResMgr : public plat::Component, public plat::RunInstance<SpriteResMgr> {
 public:
  static SpriteResMgr* Instance() { return Find(); }  // null while the scene has none
  // Assigned by the scene before the component wakes; names must be unique.
  std::vector<std::pair<std::string, plat::SpritePtr>> _gameObjSprites;

  void Awake() override;
  void OnDestroy() override { Leave(); }

  // "dia" + diam looked up in the circle table; a missing key looks up the sprite "dia14".
  plat::SpritePtr GetCircleSpriteByDiameter(int diam) const;
  plat::SpritePtr GetGameObjSprite(const std::string& spriteName) const;

  const std::map<std::string, std::string>& circleNames() const { return _spriteCircleNameDict; }

 private:
  std::map<std::string, std::string> _spriteCircleNameDict;
  std::map<std::string, plat::SpritePtr> _gameObjSpritesDict;
};

// Every sprite name the gameplay uses, for the scene to load (or draw) before the manager wakes.
const std::vector<std::string>& GameplaySpriteNames();

}  // namespace tangent
