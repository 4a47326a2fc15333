#include "game/editor/level_record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/gameplay/ball.h"
#include "game/gameplay/boards.h"
#include "game/gameplay/circle.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {
// Within a few float steps: what a trip through world coordinates and back can change.
bool FloatStepsApart(float a, float b) { return std::fabs(a - b) <= 4 * FLT_EPSILON * std::max(1.0f, std::fabs(a)); }
}  // namespace

std::optional<MapobjData> LevelRecordOf(plat::GameObject& go, int id) {
  const plat::Transform& t = go.transform();
  const plat::Vec3 p = t.localPosition();
  MapobjData rec;
  if (go.CompareTag("Circle")) {
    const Circle* c = go.GetComponent<Circle>();
    if (!c) return std::nullopt;
    if (c->mobjData) {
      rec = *c->mobjData;
      rec.x = p.x;
      rec.y = p.y;
      rec.z = 0;
      rec.scale = static_cast<float>(c->CDiameter);
      rec.speed = static_cast<float>(c->CirSpeed);
    }
    rec.typeName = "Circle";
    rec.id = id;
  } else if (go.CompareTag("BounceBoard") || go.CompareTag("PathBoard")) {
    rec.x = p.x;
    rec.y = p.y;
    rec.eAngleZ = t.localRotation();
    rec.typeName = go.tag();
    rec.id = id;
    if (const auto* pb = go.GetComponent<PathBoard>()) rec.length = pb->GetLength();
  } else if (go.CompareTag("Ball")) {
    const Ball* b = go.GetComponent<Ball>();
    if (!b) return std::nullopt;
    rec = b->GetEditData();
    // The intro's rise carries the ball through world coordinates and back (its body holds it
    // in the world while the root moves), which can leave its start a float step off the
    // map's. A start that moved no more than that is the map's own, so an unedited map saves
    // as the same text.
    const plat::Vec3 begin = b->beginPos();
    if (FloatStepsApart(rec.x, begin.x) && FloatStepsApart(rec.y, begin.y)) {
      rec.x = begin.x;
      rec.y = begin.y;
    }
  } else if (go.CompareTag("Heart")) {
    rec.typeName = "Heart";
    rec.id = id;
    rec.x = p.x;
    rec.y = p.y;
  } else {
    return std::nullopt;
  }
  return rec;
}

}  // namespace tangent
