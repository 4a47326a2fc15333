// The map writer: the level root's children in child order become the map's records, numbered
// by a counter that every written child moves on (the ball too, although its record keeps 0).
// Before the file is written the level checker plays the map; its verdict goes on the panel,
// and a map it cannot pass is still saved, with a warning.
#include <chrono>

#include "game/editor/edit_mgr.h"
#include "game/editor/level_record.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace tangent {

MapData EditMgr::CurrentLevelMap() {
  _OBJ_ONLY_ID = 0;
  mobjList.clear();
  MapData map;
  map.mapId = _curMapID;
  map.mapName = mapName;
  Fight* f = fight();
  if (f) {
    const plat::Vec3 end = f->GetEndPos();
    map.endx = end.x;
    map.endy = end.y;
  }
  plat::Transform& root = f ? f->transform() : transform();
  for (plat::Transform* child : root.children()) {
    plat::GameObject& go = child->gameObject();
    plat::Log::Info("save obj tag===" + root.gameObject().tag());
    // Saving also brings a circle's loaded record up to date, as the refresh button does.
    if (Circle* c = go.GetComponent<Circle>(); c && go.CompareTag("Circle")) c->GetEditData();
    std::optional<MapobjData> rec = LevelRecordOf(go, _OBJ_ONLY_ID);
    if (!rec) continue;
    mobjList.push_back(*rec);
    ++_OBJ_ONLY_ID;
  }
  map.mobjList = mobjList;
  return map;
}

void EditMgr::saveMapDataToFile() {
  const MapData map = CurrentLevelMap();
  lastVerdict = mapChecker ? mapChecker(map) : MapVerdict{};
  if (!mapChecker) lastVerdict.why = "no level checker";
  plat::Log::Info("@EditMgr level checker: " + lastVerdict.Describe());
  const auto t0 = std::chrono::steady_clock::now();
  const bool saved = WriteJsonData(MapFileName(_curMapID), map);
  lastSaveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!saved) return;  // the status already says why
  const std::string name = MapFileName(_curMapID);
  if (!lastVerdict.ran) statusMessage = "saved " + name + " unchecked: " + lastVerdict.why;
  else if (!lastVerdict.passable) Refuse("saved " + name + ", but the level checker cannot pass it: " + lastVerdict.why);
  else statusMessage = "saved " + name;
}

}  // namespace tangent
