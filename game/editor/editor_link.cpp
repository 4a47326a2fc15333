/*
 * Forwards play's requests to the scene's EditMgr and DrawLineMgr. Each function looks up the
 * instance at the moment of the call and keeps no pointer, so a manager that appears or goes away
 * between calls is noticed. Without one, questions answer false or 0, and strokes and lines are
 * dropped.
 */
#include "game/editor/editor_link.h"

#include "game/editor/draw_line_mgr.h"
#include "game/editor/edit_mgr.h"

namespace tangent::EditorLink {

bool IsOpen() {
  EditMgr* edit = EditMgr::Instance();
  return edit && edit->openEditor;
}

int EditMapId() {
  EditMgr* edit = EditMgr::Instance();
  return edit ? edit->getEditMapId() : 0;
}

bool CanTest() {
  EditMgr* edit = EditMgr::Instance();
  return edit && edit->canTest;
}

bool TryReadMap(const std::string& jsonName, MapData& out, std::string* why) {
  if (EditMgr* edit = EditMgr::Instance()) return edit->TryReadJsonMap(jsonName, out, why);
  // Here `out` stays as the caller passed it.
  if (why) *why = "no map store in the scene";
  return false;
}

void TouchBegin(plat::Vec3 p) {
  if (EditMgr* edit = EditMgr::Instance()) edit->OnTouchBegin(p);
}

void Drag(plat::Vec3 p) {
  if (EditMgr* edit = EditMgr::Instance()) edit->OnDrag(p);
}

void TouchUp(plat::Vec3 p) {
  if (EditMgr* edit = EditMgr::Instance()) edit->OnTouchUp(p);
}

void DrawLinkLine(const std::vector<Circle*>& circles) {
  if (DrawLineMgr* lines = DrawLineMgr::Instance()) lines->DrawLine(circles);
}

void DrawDropLine(const std::vector<plat::Vec3>& path) {
  if (DrawLineMgr* lines = DrawLineMgr::Instance()) lines->DrawDropLine(path);
}

}  // namespace tangent::EditorLink
