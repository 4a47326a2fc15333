#pragma once
// The level editor's object editor: the engine's scene inspector (platform/debug/scene_inspector.h)
// set up for the objects of a level.
//
// - A press on a level object's picture selects the level object itself (a circle, the ball, a
//   board, a heart, the end line), never the picture child; effects drawn over it are looked
//   through. A drag moves it.
// - Field editors: a circle's speed and diameter classes (`CirSpeed`, `CDiameter`), the ball's
//   type, a board's angle (its rotation, in [0, 360)) and a path board's length. A changed
//   field takes effect at once, as the refresh button would make it: a circle runs FreshSize,
//   the ball OnEdit, a path board SetLength.
// - Every selected level object shows its `objId` and the map record saving would write for it.
// - Every finished move and field edit is one step of the editor's undo history: undoing a move
//   puts the object back, undoing a field edit sets the old value and refreshes the object the
//   same way. A moved ball keeps its new place as its start (SaveStartPos), so its record
//   follows the move.
//
// Everything the install adds lives in the running engine's inspector: the next engine run starts
// without it, and UninstallEditorInspector takes it away within a run (before the history goes).
#include <functional>
#include <optional>

#include "game/editor/edit_history.h"
#include "game/gameplay/map_data.h"

namespace plat {
class GameObject;
}

namespace tangent {

// Sets the running engine's inspector up for the level, recording into `history`, and shows
// it. Installing again replaces the earlier set-up, history included. `picking` says whether a
// press on a level object selects it now; without it, presses select except while the editor
// test-plays (EditMgr's canTest), when every tap belongs to the ball. An editor with drawing
// modes passes one that says no while a stroke may begin.
void InstallEditorInspector(EditHistory& history, std::function<bool()> picking = nullptr);
// Takes away everything the install added, and hides the inspector and forgets its selection.
void UninstallEditorInspector();

// The level object a picture belongs to: the picture's object or the nearest one above it with
// a level component (a BaseObj, a heart or the end line); null when there is none.
plat::GameObject* LevelObjectOf(plat::GameObject& picture);

// The record saving the level would write for this object now, with the id its place among the
// level root's children gives it; empty for an object saving skips (not a child of the level
// root, or of a kind that is not written).
std::optional<MapobjData> EditorRecordOf(plat::GameObject& object);

}  // namespace tangent
