#include "game/editor/edit_mgr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folders.h"

namespace tangent {

void EditMgr::Awake() { BecomeInstance(); }

bool EditMgr::TryReadJsonMap(const std::string& JsonName, MapData& out, std::string* why) {
  auto text = plat::Resources::Get().LoadText("StageData/" + JsonName);
  if (!text) {
    if (why) *why = "the map is missing";
    return false;
  }
  MapData map;
  std::string error;
  if (!MapFromJson(*text, map, &error)) {
    if (why) *why = "not a map: " + error;
    return false;
  }
  if (std::string problem = ProblemOfMap(map); !problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  out = std::move(map);
  return true;
}

MapData EditMgr::ReadJsonMap(const std::string& JsonName) {
  MapData map;
  std::string why;
  if (!TryReadJsonMap(JsonName, map, &why)) {
    plat::Log::Error("地图数据有误！！   【  " + JsonName + "  】 " + why);
    return MapData{};
  }
  return map;
}

std::string EditMgr::EditorPath(const std::string& name) const {
  return (plat::DataFolders::Writable() / "Resources" / "StageData" / (name + ".json")).string();
}

bool EditMgr::IsMapExist(const std::string& JsonName) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(EditorPath(JsonName), ec);
}

std::string EditMgr::InitEquip(const std::string& str) {
  const std::string path = EditorPath(str);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary).flush();
  }
  plat::Log::Info(path);
  return path;
}

MapData EditMgr::ReadJsonData(const std::string& JsonName) {
  std::ifstream in(InitEquip(JsonName), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  MapData map;
  std::string error;
  if (!s.str().empty() && !MapFromJson(s.str(), map, &error)) plat::Log::Error("地图数据有误！！   【  " + JsonName + "  】 " + error);
  return map;
}

void EditMgr::WriteJsonData(const std::string& fileName, const MapData& data) {
  const std::string json = MapToJson(data);
  plat::Log::Info(json);
  const std::string path = InitEquip(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json << '\n';
  out.close();
  if (!out) {
    plat::Log::Error("EditMgr: could not write " + path);
    return;
  }
  plat::Log::Info("保存成功：" + path + " fileName:" + fileName);
}

void EditMgr::saveMapDataToFile() {
  _OBJ_ONLY_ID = 0;
  mobjList.clear();
  MapData map;
  map.mapId = _curMapID;
  map.mapName = mapName;
  Fight* f = Fight::Instance();
  if (f) {
    plat::Vec3 end = f->GetEndPos();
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
  WriteJsonData(MapFileName(_curMapID), map);
}

}  // namespace tangent
