// Deleting level objects, and the undo and redo of drawn boards and deletions. An object taken
// out of the level is not destroyed: it waits switched off in the editor's trash, so undo puts
// the very same object back at its place among the root's children (the writer numbers them in
// that order), and steps other tools recorded on it stay valid.

#include <algorithm>

#include "game/editor/draw_line_mgr.h"
#include "game/editor/edit_mgr.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/app/engine.h"
#include "platform/debug/debug_gui.h"
#include "platform/debug/scene_inspector.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {

namespace {

// Removes the first match and keeps the order of the rest. An item that is not listed is left
// alone, so Trash can call this for drawn boards, which the controller never listed.
template <class T>
bool Erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The ball's tag is not among these, so DeleteLevelObject refuses it.
bool IsLevelObject(const plat::GameObject& go) {
  return go.CompareTag("Circle") || go.CompareTag("BounceBoard") || go.CompareTag("PathBoard") || go.CompareTag("Heart");
}

}  // namespace

// Made on first use as a child of the editor object and switched off once; later calls return the
// same holder.
plat::GameObject& EditMgr::TrashHolder() {
  if (!trash_) {
    trash_ = &gameObject().scene().CreateObject("EditTrash", &transform());
    trash_->SetActive(false);
  }
  return *trash_;
}

// Takes the object out of the controller's lists before switching it off, then moves it out from
// under the level root. Saving walks the root's children, so a trashed object gets no record and
// uses up no number.
void EditMgr::Trash(plat::GameObject& object) {
  if (Fight* f = fight()) {
    if (auto* c = object.GetComponent<Circle>()) {
      Erase(f->_circleList, c);
      if (f->_firstCircle == c) f->_firstCircle = nullptr;
    }
    if (auto* b = object.GetComponent<BounceBoard>()) Erase(f->_bounceBoardList, b);
    if (auto* b = object.GetComponent<PathBoard>()) Erase(f->_pathBoardList, b);
  }
  object.SetActive(false);
  object.transform().SetParent(&TrashHolder().transform(), false);
}

// The parent is set before the index because the index counts the root's children. With children
// A, B, C, deleting B noted 1; undo puts B back at 1 and the order is A, B, C again. Without a
// level controller the object stays in the trash. Boards are not listed here: DeleteLevelObject
// relists those that were.
void EditMgr::Restore(plat::GameObject& object, int siblingIndex) {
  Fight* f = fight();
  if (!f) return;
  object.transform().SetParent(&f->transform(), false);
  object.transform().SetSiblingIndex(siblingIndex);
  object.SetActive(true);
  // Loaded circles and boards go back to the level controller's lists; drawn boards were never
  // in them (the controller does not list what the editor draws).
  if (auto* c = object.GetComponent<Circle>()) f->_circleList.push_back(c);
}

// The board is already in the level, so pushing only records: undo trashes it, redo restores it at
// the index read now. The handle gives null once the board is destroyed, and the step then does
// nothing.
void EditMgr::PushDrawnStep(plat::GameObject& board, const std::string& label) {
  auto h = board.handle();
  const int index = board.transform().GetSiblingIndex();
  _history.Push({label,
                 [this, h] {
                   if (plat::GameObject* go = h.get()) Trash(*go);
                 },
                 [this, h, index] {
                   if (plat::GameObject* go = h.get()) Restore(*go, index);
                 }});
}

bool EditMgr::DeleteLevelObject(plat::GameObject& object) {
  Fight* f = fight();
  if (!f || object.transform().parent() != &f->transform()) {
    Refuse("\"" + object.name() + "\" is not an object of the level: nothing deleted");
    return false;
  }
  if (!IsLevelObject(object)) {
    Refuse("the " + object.name() + " cannot be deleted (only circles, boards and hearts)");
    return false;
  }
  auto h = object.handle();
  const int index = object.transform().GetSiblingIndex();
  auto* bounce = object.GetComponent<BounceBoard>();
  auto* path = object.GetComponent<PathBoard>();
  // Read before take() runs, since Trash erases the board from these lists. A drawn board gives
  // false, so undoing its deletion does not list it.
  const bool listedBounce = bounce && std::find(f->_bounceBoardList.begin(), f->_bounceBoardList.end(), bounce) != f->_bounceBoardList.end();
  const bool listedPath = path && std::find(f->_pathBoardList.begin(), f->_pathBoardList.end(), path) != f->_pathBoardList.end();
  auto take = [this, h] {
    if (plat::GameObject* go = h.get()) Trash(*go);
  };
  auto give = [this, h, index, listedBounce, listedPath] {
    plat::GameObject* go = h.get();
    if (!go) return;
    Restore(*go, index);
    if (Fight* fc = fight()) {
      if (listedBounce) fc->_bounceBoardList.push_back(go->GetComponent<BounceBoard>());
      if (listedPath) fc->_pathBoardList.push_back(go->GetComponent<PathBoard>());
    }
  };
  take();
  _history.Push({"delete " + object.tag(), give, take});
  statusMessage = "deleted " + object.tag() + " (Ctrl+Z brings it back)";
  return true;
}

bool EditMgr::UndoEdit() {
  const std::string label = _history.undoLabel();
  if (!_history.Undo()) return false;
  EndStroke();  // its guide line led from a board that may be gone now
  statusMessage = "undo: " + label;
  return true;
}

bool EditMgr::RedoEdit() {
  const std::string label = _history.redoLabel();
  if (!_history.Redo()) return false;
  EndStroke();
  statusMessage = "redo: " + label;
  return true;
}

void EditMgr::EndStroke() {
  lineList.clear();
  _pointList.clear();
  _curBeginPoint = {0, 0, 0};
  if (DrawLineMgr* lines = DrawLineMgr::Instance()) lines->ClearLine();
}

void EditMgr::OnMapLoaded() {
  _history.Clear();
  EndStroke();
  if (trash_) {
    std::vector<plat::GameObject*> gone;
    for (plat::Transform* child : trash_->transform().children()) gone.push_back(&child->gameObject());
    for (plat::GameObject* go : gone) gameObject().scene().Destroy(*go);
  }
}

void EditMgr::HandleKeys() {
  plat::Engine* engine = plat::Engine::Current();
  plat::DebugGui* gui = engine ? engine->findModule<plat::DebugGui>() : nullptr;
  if (gui && gui->wantsKeyboard()) return;  // keys go into a text field
  using plat::Input::GetKey;
  namespace Keys = plat::Keys;
  const bool ctrl = GetKey(Keys::LeftCtrl) || GetKey(Keys::RightCtrl);
  const bool shift = GetKey(Keys::LeftShift) || GetKey(Keys::RightShift);
  if (ctrl && plat::Input::GetKeyDown(Keys::Z)) {
    if (shift) RedoEdit();
    else UndoEdit();
  }
  if (plat::Input::GetKeyDown(plat::Keys::Delete) && _objType == 0) {
    plat::SceneInspector* inspector = engine ? engine->findModule<plat::SceneInspector>() : nullptr;
    if (plat::GameObject* selected = inspector ? inspector->selected() : nullptr) DeleteLevelObject(*selected);
  }
}

}  // namespace tangent
