/*
 * Instantiates the line template into the scene and lays points out on it in one of two ways. Link
 * lines run on their own: a tween takes the alpha to 0 and then destroys the object, so several
 * can fade at once. The guide line is held by a handle and stays until ClearLine runs.
 */
#include "game/editor/draw_line_mgr.h"

#include "game/gameplay/circle.h"
#include "platform/effects/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"

namespace tangent {

void DrawLineMgr::DrawLine(const std::vector<Circle*>& circleList) {
  if (circleList.size() < 2) return;
  plat::Scene& scene = gameObject().scene();
  plat::GameObject* go = scene.Instantiate(lineObj, nullptr);
  if (!go) return;
  auto* line = go->GetComponent<plat::LineRenderer>();
  if (!line) return;
  _cloneLine = go->handle();
  line->numCapVertices = 0;
  std::vector<plat::Vec3> points;
  // Every entry must point to a live circle. Positions are copied, so the line does not follow
  // circles that move later.
  for (Circle* c : circleList) points.push_back(c->transform().position());
  line->SetPositions(points);
  line->SetColor(plat::Color{1, 1, 1, 1});
  // The tween outlives this call, so its callbacks hold handles: with the line gone, the getter
  // gives 0 and the setter does nothing.
  auto lh = line->handle<plat::LineRenderer>();
  plat::Tweens::To<float>([lh] { plat::LineRenderer* l = lh.get(); return l ? l->startColor.a : 0.0f; },
                          [lh](const float& a) {
                            if (plat::LineRenderer* l = lh.get()) l->SetColor(plat::Color{1, 1, 1, a});
                          },
                          0.0f, kFadeSeconds)
      .SetEase(plat::Ease::Linear)
      .SetLink(lh)
      .OnComplete([gh = go->handle()] {
        if (plat::GameObject* g = gh.get()) g->scene().Destroy(*g);
      });
}

void DrawLineMgr::DrawDropLine(const std::vector<plat::Vec3>& vList) {
  ClearLine();
  plat::GameObject* go = gameObject().scene().Instantiate(lineObj, nullptr);
  if (!go) return;
  auto* line = go->GetComponent<plat::LineRenderer>();
  if (!line) return;
  _pathLine = line->handle<plat::LineRenderer>();
  line->numCapVertices = 0;
  line->SetPositions(vList);
  line->SetColor(plat::Color{0, 1, 0, 1});
}

void DrawLineMgr::ClearLine() {
  if (plat::LineRenderer* line = _pathLine.get()) line->gameObject().scene().Destroy(line->gameObject());
  _pathLine = {};
}

}  // namespace tangent
