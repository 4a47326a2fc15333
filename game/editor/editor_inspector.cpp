/*
 * Turns the engine's scene inspector into a level editor. InstallEditorInspector registers a pick
 * rule, field editors per component and two listeners, all under the key kOwner, so one
 * RemoveOwner call takes them away together. Finished moves and field edits come back through the
 * listeners and are pushed on the undo history, which is held by reference and so has to outlive
 * the installation. The record shown comes from LevelRecordOf, numbered by EditorRecordOf the way
 * saving numbers it.
 */
#include "game/editor/editor_inspector.h"

#include <imgui.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "game/editor/edit_mgr.h"
#include "game/editor/level_record.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/game_config.h"
#include "game/gameplay/level_pieces.h"
#include "platform/app/engine.h"
#include "platform/debug/scene_inspector.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {

// Identifies what the install adds to the inspector; it holds nothing.
constexpr char kOwner = 0;

struct Choice {
  int value;
  const char* name;
};
constexpr Choice kSpeeds[] = {{4, "SPEED4"}, {5, "SPEED5"}, {6, "SPEED6"}, {7, "SPEED7"}, {8, "SPEED8"}, {9, "SPEED9"}, {10, "SPEED10"}};
constexpr Choice kDiameters[] = {{4, "DIAMETER4"},   {6, "DIAMETER6"},   {8, "DIAMETER8"},   {10, "DIAMETER10"}, {12, "DIAMETER12"},
                                 {14, "DIAMETER14"}, {16, "DIAMETER16"}, {20, "DIAMETER20"}, {25, "DIAMETER25"}, {30, "DIAMETER30"}};
constexpr Choice kBallTypes[] = {{1, "RED"}, {2, "YELLOW"}, {3, "GREEN"}};

// A list of the values a class may take: only those can be chosen. Each choice is a named item
// ("CirSpeed/SPEED7"), so scripts can find it.
bool ChoiceList(const char* label, int& value, std::span<const Choice> choices) {
  // Stays when the value matches no choice: a diameter of 18 would show "?" and remain 18 until
  // something is picked.
  const char* shown = "?";
  for (const Choice& c : choices)
    if (c.value == value) shown = c.name;
  bool changed = false;
  if (ImGui::BeginCombo(label, shown)) {
    for (const Choice& c : choices) {
      const bool current = c.value == value;
      // Picking the entry already in force reports no change. Selectable stands first in the test
      // because it also draws the entry.
      if (ImGui::Selectable(c.name, current) && !current) {
        value = c.value;
        changed = true;
      }
      if (current) ImGui::SetItemDefaultFocus();
      plat::SceneInspector::Get().NoteItem(std::string(label) + "/" + c.name);
    }
    ImGui::EndCombo();
  }
  return changed;
}

// fmod keeps the sign of its input, so a negative result needs one more turn: 725 gives 5, while
// -30 stays -30 and becomes 330.
float Degrees360(float degrees) {
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

std::string Describe(plat::GameObject& object) {
  const BaseObj* level = object.GetComponent<BaseObj>();
  return object.tag() + (level ? " " + std::to_string(level->objId) : std::string());
}

// What saving does after a move: the ball's start is where it stands.
void AfterMove(plat::GameObject& object) {
  if (Ball* ball = object.GetComponent<Ball>()) ball->SaveStartPos();
}

// Positions are local ones. Both directions run the same place(), which sets the position before
// AfterMove, because the ball's start is taken from where it then stands. If the object is gone,
// the handle gives null and the step does nothing.
EditHistory::Step MoveStep(plat::GameObject& object, plat::Vec3 from, plat::Vec3 to) {
  auto place = [target = object.handle()](plat::Vec3 at) {
    if (plat::GameObject* o = target.get()) {
      o->transform().SetLocalPosition(at);
      AfterMove(*o);
    }
  };
  return {"move " + Describe(object), [place, from] { place(from); }, [place, to] { place(to); }};
}

void DrawRecord(plat::GameObject& object) {
  std::optional<MapobjData> r = EditorRecordOf(object);
  if (!r) {
    ImGui::TextDisabled("not saved with the map");
    return;
  }
  ImGui::Text("record: %s, id %d", r->typeName.c_str(), r->id);
  ImGui::Text("x %.2f  y %.2f  z %.2f", r->x, r->y, r->z);
  ImGui::Text("eAngleZ %.2f  scale %.2f  length %.2f", r->eAngleZ, r->scale, r->length);
  ImGui::Text("typeValue %d  speed %.2f", r->typeValue, r->speed);
}

// Each Field call gets the current value, a function that draws the control and returns true when
// it changed the value, and one that applies a value. The last is handed its component and
// captures nothing, so undo and redo can apply old and new values the same way.
void AddEditors(plat::SceneInspector& inspector) {
  inspector.AddEditor<Circle>([&inspector](Circle& c) {
    inspector.Field<int>(c, "CirSpeed", static_cast<int>(c.CirSpeed), [](int& v) { return ChoiceList("CirSpeed", v, kSpeeds); },
                         [](Circle& circle, const int& v) {
                           circle.SetSpeedType(v);
                           circle.FreshSize();
                         });
    inspector.Field<int>(c, "CDiameter", static_cast<int>(c.CDiameter), [](int& v) { return ChoiceList("CDiameter", v, kDiameters); },
                         [](Circle& circle, const int& v) {
                           circle.SetDiamType(v);
                           circle.FreshSize();
                         });
  }, &kOwner);
  inspector.AddEditor<Ball>([&inspector](Ball& b) {
    inspector.Field<int>(b, "ballType", static_cast<int>(b.ballType), [](int& v) { return ChoiceList("ballType", v, kBallTypes); },
                         [](Ball& ball, const int& v) {
                           ball.ballType = static_cast<BallType>(v);
                           ball.OnEdit();
                         });
  }, &kOwner);
  // A board's angle is its rotation, which saving writes as eAngleZ.
  auto angle = [&inspector](BaseObj& board) {
    inspector.Field<float>(board, "eAngleZ", board.transform().localRotation(), [](float& v) {
      // Equal limits of 0 mean no limits to ImGui, so a drag can run past either end and is
      // wrapped afterwards: 359.5 plus 0.5 becomes 0.
      if (!ImGui::DragFloat("eAngleZ", &v, 0.5f, 0, 0, "%.2f")) return false;
      v = Degrees360(v);
      return true;
    }, [](BaseObj& b, const float& v) { b.transform().SetLocalRotation(v); });
  };
  inspector.AddEditor<BounceBoard>([angle](BounceBoard& b) { angle(b); }, &kOwner);
  inspector.AddEditor<PathBoard>([angle, &inspector](PathBoard& b) {
    angle(b);
    // AlwaysClamp holds typed values to the limits as well, so the control cannot give a length
    // below 0.01.
    inspector.Field<float>(b, "length", b.GetLength(),
                           [](float& v) { return ImGui::DragFloat("length", &v, 0.01f, 0.01f, 100.0f, "%.2f", ImGuiSliderFlags_AlwaysClamp); },
                           [](PathBoard& board, const float& v) { board.SetLength(v); });
  }, &kOwner);
  // Last, so the record shows the fields as just edited.
  inspector.AddEditor<BaseObj>([](BaseObj& o) {
    ImGui::Text("objId %d", o.objId);
    DrawRecord(o.gameObject());
  }, &kOwner);
  inspector.AddEditor<Heart>([](Heart& h) { DrawRecord(h.gameObject()); }, &kOwner);
  inspector.AddEditor<EndLine>([](EndLine& e) {
    const plat::Vec3 p = e.transform().localPosition();
    ImGui::Text("saved as the map's endx %.2f  endy %.2f", p.x, p.y);
  }, &kOwner);
}

}  // namespace

// Starts at the picture itself and climbs, so the nearest object with a level component wins: a
// press on a circle's picture child ends at the circle.
plat::GameObject* LevelObjectOf(plat::GameObject& picture) {
  for (plat::Transform* t = &picture.transform(); t; t = t->parent()) {
    plat::GameObject& o = t->gameObject();
    if (o.GetComponent<BaseObj>() || o.GetComponent<Heart>() || o.GetComponent<EndLine>()) return &o;
  }
  return nullptr;
}

// An id depends on the written children that come before, so the count runs from the first child
// on every call. With a circle, an effect, the ball and a board in that order, the circle gets 0,
// the effect is skipped, the ball uses up 1 while its record keeps 0, and the board gets 2.
std::optional<MapobjData> EditorRecordOf(plat::GameObject& object) {
  // The level root, as saving finds it.
  plat::Transform* root = nullptr;
  if (Fight* f = Fight::Instance()) root = &f->transform();
  else if (EditMgr* e = EditMgr::Instance()) root = &e->transform();
  if (!root || object.transform().parent() != root) return std::nullopt;
  // Saving numbers the records it writes in child order; the ball's keeps 0 but uses a number.
  int counter = 0;
  for (plat::Transform* child : root->children()) {
    std::optional<MapobjData> rec = LevelRecordOf(child->gameObject(), counter);
    if (!rec) continue;
    if (&child->gameObject() == &object) return rec;
    ++counter;
  }
  return std::nullopt;
}

void InstallEditorInspector(EditHistory& history, std::function<bool()> picking) {
  plat::SceneInspector& inspector = plat::SceneInspector::Get();
  // Clears an earlier set-up first; otherwise the listeners would be doubled and one move pushed
  // twice.
  inspector.RemoveOwner(&kOwner);
  if (!picking) {
    // EditMgr is looked up when the rule is asked, so the test switch counts at once; with no
    // EditMgr, presses select.
    picking = [] {
      const EditMgr* edit = EditMgr::Instance();
      return !(edit && edit->canTest);
    };
  }
  inspector.SetPickRule([picking = std::move(picking)](plat::GameObject& hit) { return picking() ? LevelObjectOf(hit) : nullptr; },
                        &kOwner);
  AddEditors(inspector);
  // The drag has already moved the object, so only the ball's start is brought up to date before
  // the step is recorded.
  inspector.onMoved.Add([&history](plat::GameObject& object, plat::Vec3 from, plat::Vec3 to) {
    AfterMove(object);
    history.Push(MoveStep(object, from, to));
  }, &kOwner);
  inspector.onFieldEdited.Add([&history](const plat::SceneInspector::FieldEdit& edit) {
    history.Push({edit.field + " " + Describe(*edit.object), edit.undo, edit.redo});
  }, &kOwner);
  inspector.Show(true);
}

void UninstallEditorInspector() {
  // Looked up through the engine, as this may be called when none is running; then there is
  // nothing to take away.
  plat::Engine* engine = plat::Engine::Current();
  plat::SceneInspector* inspector = engine ? engine->findModule<plat::SceneInspector>() : nullptr;
  if (!inspector) return;
  inspector->RemoveOwner(&kOwner);
  inspector->Show(false);
  inspector->Select(nullptr);
}

}  // namespace tangent
