/*
 * Builds two maps on waking, sprites by name and sprite names by diameter key, and answers lookups
 * from them. A diameter goes through both maps: 12 becomes "dia12", then "d10_12", then the sprite
 * listed under that name. Until the component wakes both maps are empty.
 */
#include "game/gameplay/sprite_res_mgr.h"

#include "platform/core/log.h"

namespace tangent {

void SpriteResMgr::Awake() {
  for (auto& [name, sprite] : _gameObjSprites) {
    // The first entry of a repeated name is kept, and names that appear only after the repeat stay
    // unknown.
    if (!_gameObjSpritesDict.emplace(name, sprite).second) {
      // A list with a name twice is a content fault: the rest of the list is not taken.
      plat::Log::Error("SpriteResMgr: the sprite \"" + name + "\" is listed twice");
      break;
    }
  }
  const std::pair<const char*, const char*> table[] = {
      {"dia4", "d4_6"},   {"dia6", "d4_6"}, {"dia7", "d4_6"}, {"dia8", "d8"},       {"dia10", "d10_12"}, {"dia12", "d10_12"},
      {"dia14", "d14"},   {"dia16", "d16"}, {"dia20", "d20_30"}, {"dia25", "d20_30"}, {"dia30", "d20_30"},
  };
  for (auto& [key, name] : table) _spriteCircleNameDict.emplace(key, name);
}

plat::SpritePtr SpriteResMgr::GetCircleSpriteByDiameter(int diam) const {
  auto it = _spriteCircleNameDict.find("dia" + std::to_string(diam));
  return GetGameObjSprite(it != _spriteCircleNameDict.end() ? it->second : std::string("dia14"));
}

plat::SpritePtr SpriteResMgr::GetGameObjSprite(const std::string& spriteName) const {
  auto it = _gameObjSpritesDict.find(spriteName);
  // An unlisted name gives null without logging, so the caller has to allow for it.
  return it != _gameObjSpritesDict.end() ? it->second : nullptr;
}

const std::vector<std::string>& GameplaySpriteNames() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> names = {
      "d4_6", "d8", "d10_12", "d14", "d16", "d20_30", "ball_red", "ball_yellow", "ball_green", "bounceBoard",
      "pathMiddle", "pathEnd", "endLine", "heart", "ground", "circleEff", "deathEff", "passEff", "groundHit"};
  return names;
}

}  // namespace tangent
