// Strokes of the editor scene. In bounce mode every release lays one board 0.3 long, continuing
// the chain from the end of the last one toward the release point; the status button (or a
// right-button release) ends the chain. In path mode one stroke from pointer down to pointer up
// is one path board. In mode 0 the pointer is left to the inspector's selection.
#include <cmath>

#include "game/editor/draw_line_mgr.h"
#include "game/editor/edit_geometry.h"
#include "game/editor/edit_mgr.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/effect_mgr.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {
bool NoStroke(plat::Vec3 p) { return p.x == 0 && p.y == 0 && p.z == 0; }
}  // namespace

plat::Vec3 EditMgr::TransEditPoint(plat::Vec3 p) const {
  plat::Camera* cam = plat::Camera::main();
  plat::Vec2 world = cam ? cam->ScreenToWorldPoint(p.xy()) : p.xy();
  // Boards are children of the level root: points are taken in its coordinates (the same as the
  // world's once the root has risen into place).
  if (Fight* f = fight()) world = f->transform().InverseTransformPoint(world);
  return {world.x, world.y, 0};
}

plat::Vec3 EditMgr::AddEditPoint(plat::Vec3 p) {
  const plat::Vec3 level = TransEditPoint(p);
  _pointList.push_back(level);
  return level;
}

void EditMgr::DrawFollowLine(plat::Vec3 startPoint, plat::Vec3 endPoint) {
  if (DrawLineMgr* lines = DrawLineMgr::Instance()) lines->DrawDropLine({startPoint, endPoint});
}

void EditMgr::BeginStrokeAt(plat::Vec3 levelPoint) {
  _pointList.push_back(levelPoint);
  _curBeginPoint = levelPoint;
}

void EditMgr::OnTouchBegin(plat::Vec3 p) {
  if (_objType <= 0) return;
  BeginStrokeAt(TransEditPoint(p));
}

void EditMgr::OnDrag(plat::Vec3 p) {
  if (_objType == 2) {
    _curMoucePoint = TransEditPoint(p);
    DrawFollowLine(_curBeginPoint, _curMoucePoint);
  } else if (_objType == 1) {
    _curMoucePoint = TransEditPoint(p);
    _pointList.push_back(_curMoucePoint);
  }
}

void EditMgr::OnTouchUp(plat::Vec3 p) {
  if (_objType == 2) AddPathBoardInCurLine(p);
  else if (_objType == 1) AddBcBoardToCurDirection(p);
  if (canTest)
    if (EffectMgr* fx = EffectMgr::Instance()) fx->HidDebugTxts();
}

plat::GameObject* EditMgr::AddBcBoardToCurDirection(plat::Vec3 pt) { return AddBounceBoardAt(TransEditPoint(pt)); }

plat::GameObject* EditMgr::AddBounceBoardAt(plat::Vec3 P) {
  _pointList.push_back(P);
  if (lineList.empty()) {
    lineList.push_back(P);
    return nullptr;
  }
  const plat::Vec3 L = lineList.back();
  if (P.x == L.x && P.y == L.y) {
    // No direction to lay a board in: the release is refused and the chain stays as it was.
    _pointList.pop_back();
    Refuse("a release on the chain's end gives no direction: no board laid");
    return nullptr;
  }
  const plat::Vec3 N = GetPointAlongLine(L, P, BOUNCE_BOARD_WIDTH);
  lineList.push_back(N);
  MapobjData record;
  record.x = GetRound2((L.x + N.x) / 2);
  record.y = GetRound2((L.y + N.y) / 2);
  record.eAngleZ = GetRound2(GetLinkLineAngleZ(P, N));
  record.typeName = "BounceBoard";
  _curBeginPoint = N;
  Fight* f = fight();
  BounceBoard* board = f ? f->CreateBounceBoard(record) : nullptr;
  if (!board) return nullptr;
  PushDrawnStep(board->gameObject(), "draw bounce board");
  return &board->gameObject();
}

plat::GameObject* EditMgr::AddPathBoardInCurLine(plat::Vec3 endPoint) { return AddPathBoardTo(TransEditPoint(endPoint)); }

plat::GameObject* EditMgr::AddPathBoardTo(plat::Vec3 levelPoint) {
  _pointList.push_back(levelPoint);
  const std::size_t a = _pointList.size() - 1;
  plat::GameObject* made = nullptr;
  if (a > 0) {
    const plat::Vec3 F = _pointList[0], T = _pointList[a];
    MapobjData record;
    record.x = GetRound2(F.x);
    record.y = GetRound2(F.y);
    record.eAngleZ = GetRound2(GetLinkLineAngleZ(F, T));
    record.length = GetRound2(plat::Vec3::Distance(T, F));
    record.typeName = "PathBoard";
    if (record.length <= 0) {
      Refuse("a path board needs a start and an end apart: no board laid");
    } else if (Fight* f = fight()) {
      if (PathBoard* board = f->CreatePathBoard(record)) {
        made = &board->gameObject();
        PushDrawnStep(*made, "draw path board");
      }
    }
  }
  _pointList.clear();
  txtEditStatu = "完成，继续两点一线";
  return made;
}

void EditMgr::Update() {
  if (!openEditor) return;
  HandleKeys();
  if (_objType != 1) return;
  if (!NoStroke(_curBeginPoint)) {
    _curMoucePoint = TransEditPoint(plat::Vec3(plat::Input::mousePosition()));
    DrawFollowLine(_curBeginPoint, _curMoucePoint);
  }
  if (plat::Input::GetMouseButtonUp(1)) OnClickOk();
}

}  // namespace tangent
