// The map writer: the level root's children in child order become the map's records, numbered
// by a counter that every written child moves on (the ball too, although its record keeps 0).
// Before the file is written the level checker plays the map; its verdict goes on the panel,
// and a map it cannot pass is still saved, with a warning.
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include "game/editor/edit_mgr.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {
// Within a few float steps: what a trip through world coordinates and back can change.
bool FloatStepsApart(float a, float b) { return std::fabs(a - b) <= 4 * FLT_EPSILON * std::max(1.0f, std::fabs(a)); }
}  // namespace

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
    MapobjData rec;
    const plat::Vec3 p = child->localPosition();
    if (go.CompareTag("Circle")) {
      Circle* c = go.GetComponent<Circle>();
      if (!c) continue;
      rec = c->GetEditData();
      rec.typeName = "Circle";
      rec.id = _OBJ_ONLY_ID;
    } else if (go.CompareTag("BounceBoard") || go.CompareTag("PathBoard")) {
      rec.x = p.x;
      rec.y = p.y;
      rec.eAngleZ = child->localRotation();
      rec.typeName = go.tag();
      rec.id = _OBJ_ONLY_ID;
      if (auto* pb = go.GetComponent<PathBoard>()) rec.length = pb->GetLength();
    } else if (go.CompareTag("Ball")) {
      Ball* b = go.GetComponent<Ball>();
      if (!b) continue;
      rec = b->GetEditData();
      // The intro's rise carries the ball through world coordinates and back (its body holds
      // it in the world while the root moves), which can leave its saved start a float step
      // off the map's. A start that moved no more than that is the map's own, so an unedited
      // map saves as the same text.
      const plat::Vec3 begin = b->beginPos();
      if (FloatStepsApart(rec.x, begin.x) && FloatStepsApart(rec.y, begin.y)) {
        rec.x = begin.x;
        rec.y = begin.y;
      }
    } else if (go.CompareTag("Heart")) {
      rec.typeName = "Heart";
      rec.id = _OBJ_ONLY_ID;
      rec.x = p.x;
      rec.y = p.y;
    } else {
      continue;
    }
    mobjList.push_back(rec);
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
