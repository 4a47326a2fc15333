#pragma once
// The editor component. In the gameplay scene it is the map store (reading the packaged maps)
// and tells the level controller that the editor is closed. In the editor scene "EditTest"
// (openEditor on) it also reads and writes the maps of the editor's folder (map_folder.h), runs
// the panel's operations, turns pointer strokes into bounce-board chains and path boards, keeps
// the undo history and writes the level being edited as a map file.
//
// Files: edit_mgr.cpp (map store, panel operations), edit_strokes.cpp (strokes and drawn
// boards), edit_save.cpp (the map writer and the check before it), edit_undo.cpp (deleting,
// undo and redo).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/editor/edit_history.h"
#include "game/editor/map_check.h"
#include "game/editor/map_folder.h"
#include "game/gameplay/map_data.h"
#include "platform/core/run_instance.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {
class GameObject;
}

namespace tangent {

class Fight;

class EditMgr : public plat::Component, public plat::RunInstance<EditMgr> {
 public:
  static EditMgr* Instance() { return Find(); }  // null while the scene has none
  static constexpr float BOUNCE_BOARD_WIDTH = 0.3f;  // level units: one drawn bounce board

  bool openEditor = false;         // set by the scene: this scene is the editor
  std::string mapName = "未命名";  // written as the map's name
  // The panel: the map number field and the three labels.
  std::string inputfild = "1";
  std::string txtCan = "测试：OFF";
  std::string txtEditStatu = "状态";
  std::string txtElement = "切换";
  bool _isEditScene = false;
  std::vector<MapobjData> mobjList;
  int _OBJ_ONLY_ID = 0;
  int _curMapID = 1;
  bool canTest = false;
  int _objType = 0;  // drawing mode: 0 none, 1 bounce boards, 2 path board
  plat::Vec3 _curBeginPoint;  // (0, 0, 0): no stroke
  std::vector<plat::Vec3> _pointList;
  plat::Vec3 _curMoucePoint;
  std::vector<plat::Vec3> lineList;

  // The latest refusal or result for the developer (the panel shows it under the labels).
  std::string statusMessage;
  // The level checker's verdict on the last save, and how long the save's parts took.
  MapVerdict lastVerdict;
  double lastSaveSeconds = 0;
  // Asked for a verdict before every save; the level checker program unless a test sets another.
  std::function<MapVerdict(const MapData&)> mapChecker = CheckMap;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- map store ----
  // The map `JsonName`: in the editor from the editor's folder (the packaged map when the
  // folder has none), else the packaged resource "StageData/" + JsonName. Empty map, logged,
  // when it cannot be read.
  MapData ReadJsonMap(const std::string& JsonName);
  // The same, saying why it failed: missing, empty, not JSON, wrong types, unusable numbers.
  bool TryReadJsonMap(const std::string& JsonName, MapData& out, std::string* why);
  bool IsMapExist(const std::string& JsonName) const;
  // The editor's file for `str`, created empty when absent.
  std::string InitEquip(const std::string& str);
  MapData ReadJsonData(const std::string& JsonName);
  // Writes the map atomically; false (logged, status set) when it could not.
  bool WriteJsonData(const std::string& fileName, const MapData& data);
  MapData getMapdata(int mapId) { return ReadJsonData(MapFileName(mapId)); }
  MapFolder folder() const { return MapFolder(mapsDir_.empty() ? MapFolder::Default() : mapsDir_); }
  void SetMapsDir(std::filesystem::path dir) { mapsDir_ = std::move(dir); }

  // ---- panel ----
  void OnChangeInputfild(const std::string& value);
  void ChangeMap();
  void OnclickMinu();
  void OnclickAdd();
  void OnClickTest();
  void OnClickSwitchObj();
  void OnClickOk();
  void CloseType();
  void saveMapDataToFile();
  int getEditMapId() const { return _curMapID; }

  // ---- strokes (edit_strokes.cpp); points are window pixels ----
  void OnTouchBegin(plat::Vec3 p);
  void OnDrag(plat::Vec3 p);
  void OnTouchUp(plat::Vec3 p);
  plat::Vec3 TransEditPoint(plat::Vec3 p) const;  // window pixels -> level units, z 0
  plat::Vec3 AddEditPoint(plat::Vec3 p);
  void DrawFollowLine(plat::Vec3 startPoint, plat::Vec3 endPoint);
  plat::GameObject* AddBcBoardToCurDirection(plat::Vec3 pt);
  plat::GameObject* AddPathBoardInCurLine(plat::Vec3 endPoint);
  // The same two in level units, for a point already turned (and tests).
  plat::GameObject* AddBounceBoardAt(plat::Vec3 levelPoint);
  plat::GameObject* AddPathBoardTo(plat::Vec3 levelPoint);
  void BeginStrokeAt(plat::Vec3 levelPoint);

  // ---- the writer (edit_save.cpp) ----
  // The level as the writer sees it: the root's children in order, numbered by the counter.
  MapData CurrentLevelMap();

  // ---- deleting, undo and redo (edit_undo.cpp) ----
  EditHistory& history() { return _history; }
  // Takes a level object (circle, board, heart) out of the level, as one undoable step. The
  // ball and anything that is not a level object are refused with a status message.
  bool DeleteLevelObject(plat::GameObject& object);
  bool UndoEdit();
  bool RedoEdit();

 private:
  Fight* fight() const;
  void SetModeLabels();
  // A drawn board just made: one undoable step that takes it out and puts it back.
  void PushDrawnStep(plat::GameObject& board, const std::string& label);
  // Moves an object out of the level (into the trash, switched off) or back to its place.
  void Trash(plat::GameObject& object);
  void Restore(plat::GameObject& object, int siblingIndex);
  plat::GameObject& TrashHolder();
  void OnMapLoaded();
  // Ends the open stroke: its points, the bounce chain and the green guide line go.
  void EndStroke();
  void HandleKeys();
  void Refuse(const std::string& message);

  std::filesystem::path mapsDir_;
  EditHistory _history;
  plat::GameObject* trash_ = nullptr;
};

}  // namespace tangent
