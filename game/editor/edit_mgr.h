#pragma once
// The editor component. In the gameplay scene it is the map store (reading the packaged maps,
// and reading and writing the editor's map files) and tells the level controller that the
// editor is closed; the drawing and test-play half belongs to the editor scene.
#include <string>
#include <vector>

#include "game/gameplay/map_data.h"
#include "game/gameplay/scene_instance.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tangent {

class EditMgr : public plat::Component, public SceneInstance<EditMgr> {
 public:
  bool openEditor = false;         // set by the scene: this scene is the editor
  std::string mapName = "未命名";  // written as the map's name
  bool canTest = false;
  int _curMapID = 1;
  std::vector<MapobjData> mobjList;
  int _OBJ_ONLY_ID = 0;

  void Awake() override;
  void OnDestroy() override { LeaveInstance(); }

  // ---- map store ----
  // The packaged map "StageData/" + JsonName; an empty map (logged) when it cannot be read.
  MapData ReadJsonMap(const std::string& JsonName);
  // The same, saying why it failed: missing, not JSON, wrong types, unusable numbers.
  bool TryReadJsonMap(const std::string& JsonName, MapData& out, std::string* why);
  bool IsMapExist(const std::string& JsonName) const;
  // The editor's file for `str`, created empty when absent.
  std::string InitEquip(const std::string& str);
  MapData ReadJsonData(const std::string& JsonName);
  void WriteJsonData(const std::string& fileName, const MapData& data);
  MapData getMapdata(int mapId) { return ReadJsonData(MapFileName(mapId)); }
  void saveMapDataToFile();
  int getEditMapId() const { return _curMapID; }

  // ---- pointer events of the editor scene (strokes come with the editor scene) ----
  void OnTouchBegin(plat::Vec3) {}
  void OnDrag(plat::Vec3) {}
  void OnTouchUp(plat::Vec3) {}

 private:
  std::string EditorPath(const std::string& name) const;
};

}  // namespace tangent
