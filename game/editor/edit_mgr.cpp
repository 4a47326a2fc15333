#include "game/editor/edit_mgr.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "game/core/user_data_mgr.h"
#include "game/editor/draw_line_mgr.h"
#include "game/editor/edit_panel.h"
#include "game/editor/editor_inspector.h"
#include "game/gameplay/fight.h"
#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/core/probes.h"
#include "platform/debug/scene_inspector.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/storage/regular_file.h"

namespace tangent {

namespace {

// Labels of the mode button and the status button per drawing mode.
struct ModeLabels {
  const char* element;
  const char* status;
};
constexpr ModeLabels kModeLabels[3] = {{"切换", "状态"}, {"弹快", "完成后请点我"}, {"长轨", "起点终点一线"}};

constexpr float kFollowOff = 100;   // vertical follow distance while test play is off
constexpr float kFollowOn = 0.95f;  // and while it is on, as in play

}  // namespace

void EditMgr::Awake() {
  _isEditScene = gameObject().scene().name() == "EditTest";
}

void EditMgr::OnDestroy() {
  // The inspector's steps record into this editor's history, which goes with it.
  if (openEditor) UninstallEditorInspector();
  Leave();
}

void EditMgr::Start() {
  // The scene name is known once the scene is built; the field was set after Awake.
  _isEditScene = _isEditScene || gameObject().scene().name() == "EditTest";
  if (!openEditor) return;
  if (Fight* f = fight()) f->_CAM_FLLOW_LEN = canTest ? kFollowOn : kFollowOff;
  // Level objects are picked and dragged only with no drawing mode on: in a drawing mode a
  // press begins a stroke, and in test play every tap belongs to the ball.
  auto picker = handle<EditMgr>();
  InstallEditorInspector(_history, [picker] {
    const EditMgr* e = picker.get();
    return e && e->_objType == 0 && !e->canTest;
  });
  // The panel holds the top left; the object list goes under it and the object's fields down
  // the right edge, so the middle of the level stays clear.
  const float w = static_cast<float>(plat::Screen::width()), h = static_cast<float>(plat::Screen::height());
  const float listTop = EditPanel::kBottom + 10;
  plat::SceneInspector::Get().PlaceWindows({EditPanel::kLeft, listTop, EditPanel::kWidth, std::max(120.0f, h - listTop - 10)},
                                           {std::max(350.0f, w - 350), 10, 340, std::max(300.0f, h - 20)});
  // What a scripted editor session can check in its state dumps.
  auto self = handle<EditMgr>();
  auto probe = [self](auto read) {
    return [self, read] {
      EditMgr* e = self.get();
      return e ? read(*e) : std::string("null");
    };
  };
  using plat::Probes::Quote;
  plat::Probes::Register("editor.map", probe([](EditMgr& e) { return std::to_string(e._curMapID); }));
  plat::Probes::Register("editor.mode", probe([](EditMgr& e) { return std::to_string(e._objType); }));
  plat::Probes::Register("editor.labels", probe([](EditMgr& e) {
                           std::string list = "[";
                           list += Quote(e.txtCan);
                           list += ',';
                           list += Quote(e.txtElement);
                           list += ',';
                           list += Quote(e.txtEditStatu);
                           list += ']';
                           return list;
                         }));
  plat::Probes::Register("editor.status", probe([](EditMgr& e) { return Quote(e.statusMessage); }));
  plat::Probes::Register("editor.checker", probe([](EditMgr& e) { return Quote(e.lastVerdict.Describe()); }));
  plat::Probes::Register("editor.undoSteps", probe([](EditMgr& e) { return std::to_string(e.history().size()); }));
}

Fight* EditMgr::fight() const { return Fight::Instance(); }

void EditMgr::Refuse(const std::string& message) {
  statusMessage = message;
  plat::Log::Warning("@EditMgr " + message);
}

// ---- map store ----

bool EditMgr::TryReadJsonMap(const std::string& JsonName, MapData& out, std::string* why) {
  if (openEditor) {
    const MapFolder maps = folder();
    if (maps.Exists(JsonName)) return maps.Read(JsonName, out, why) == MapFileState::Ok;
  }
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

bool EditMgr::IsMapExist(const std::string& JsonName) const {
  // A maps folder of its own (--maps-dir) starts from the packaged maps.
  return folder().Exists(JsonName) || plat::Resources::Find("StageData/" + JsonName, {".json"}).has_value();
}

std::string EditMgr::InitEquip(const std::string& str) {
  std::string why;
  auto path = folder().PathOf(str, &why);
  if (!path) {
    Refuse(why);
    return {};
  }
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec)) {
    std::filesystem::create_directories(path->parent_path(), ec);
    // A fresh empty file; O_EXCL follows no link that stands in its place.
    static_cast<void>(plat::OpenRegularFile(*path, plat::OpenFor::CreateNew));
  }
  plat::Log::Info(path->string());
  return path->string();
}

MapData EditMgr::ReadJsonData(const std::string& JsonName) {
  MapData map;
  const std::string path = InitEquip(JsonName);
  if (path.empty()) return map;
  std::string why;
  if (folder().Read(JsonName, map, &why) == MapFileState::Broken) plat::Log::Error("地图数据有误！！   【  " + JsonName + "  】 " + why);
  return map;
}

bool EditMgr::WriteJsonData(const std::string& fileName, const MapData& data) {
  const std::string json = MapToJson(data);
  plat::Log::Info(json);
  const MapFolder maps = folder();
  std::string why;
  if (!maps.WriteAtomically(fileName, json + "\n", &why)) {
    Refuse("not saved, the old map is kept: " + why);
    plat::Log::Error("@EditMgr " + statusMessage);
    return false;
  }
  const auto path = maps.PathOf(fileName, nullptr);
  plat::Log::Info("保存成功：" + path->string() + " fileName:" + fileName);
  return true;
}

// ---- panel ----

void EditMgr::OnChangeInputfild(const std::string& value) {
  int id = 0;
  const char* end = value.data() + value.size();
  const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  auto parsed = std::from_chars(value.data(), end, id);
  if (!digits || parsed.ec != std::errc() || parsed.ptr != end || id < 1) {
    Refuse("the map number takes digits only (1 or more), not \"" + value + "\"");
    inputfild = std::to_string(_curMapID);
    return;
  }
  _curMapID = id;
  inputfild = std::to_string(id);
  plat::Log::Info("OnChangeInputfild" + std::to_string(_curMapID));
  ChangeMap();
}

void EditMgr::ChangeMap() {
  const std::string name = MapFileName(_curMapID);
  if (!IsMapExist(name)) {
    plat::Log::Error("文件不存在,请先保存生成文件：  " + name);
    statusMessage = name + " does not exist yet: the level stays, and saving writes it as " + name;
    return;
  }
  // A file that is there but empty or broken loads as an empty level; it stays untouched on
  // the disk until the developer saves over it.
  MapData probe;
  std::string why;
  const MapFileState state = folder().Read(name, probe, &why);
  if (state == MapFileState::Empty || state == MapFileState::Broken) {
    Refuse(why + ": an empty level for " + name + " (the file is kept until you save)");
  } else {
    statusMessage.clear();
  }
  if (Fight* f = fight()) f->OnEditorChangMapId(_curMapID);
  OnMapLoaded();
}

void EditMgr::OnclickMinu() {
  _curMapID = std::max(_curMapID - 1, 1);
  inputfild = std::to_string(_curMapID);
  if (Fight* f = fight()) f->OnEditorChangMapId(_curMapID);
  plat::Log::Info("OnclickMinu" + std::to_string(_curMapID));
  ChangeMap();
}

void EditMgr::OnclickAdd() {
  ++_curMapID;
  inputfild = std::to_string(_curMapID);
  plat::Log::Info("OnclickAdd" + std::to_string(_curMapID));
  ChangeMap();
}

void EditMgr::OnClickTest() {
  canTest = !canTest;
  Fight* f = fight();
  if (!canTest) {
    txtCan = "测试：OFF";
    if (f) f->OnCloseTest();
    if (f) f->_CAM_FLLOW_LEN = kFollowOff;
  } else {
    txtCan = "测试：ON";
    if (f) f->_CAM_FLLOW_LEN = kFollowOn;
  }
  CloseType();
}

void EditMgr::SetModeLabels() {
  const ModeLabels& l = kModeLabels[_objType];
  txtElement = l.element;
  txtEditStatu = l.status;
}

void EditMgr::OnClickSwitchObj() {
  _objType = (_objType + 1) % 3;
  SetModeLabels();
}

void EditMgr::OnClickOk() {
  UserDataMgr::inst().saveLevel(1);
  if (_objType != 1) return;
  EndStroke();
  txtEditStatu = "完成，请继续";
}

void EditMgr::CloseType() {
  OnClickOk();
  _objType = 0;
  txtElement = "切换";
  txtEditStatu = "状";
}

}  // namespace tangent
