// The level controller's values in the state dump: what a replay or a bug report checks.
#include <cstdio>
#include <string>

#include "game/gameplay/ball.h"
#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "game/gameplay/fight_windows.h"
#include "platform/core/probes.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {
// Nine significant digits are enough to restore a float exactly, so two dumps differ whenever the
// values do; 0.1f prints as 0.100000001.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}
std::string Bool(bool b) { return b ? "true" : "false"; }
std::string Pos(plat::Vec3 p) { return "[" + Num(p.x) + "," + Num(p.y) + "]"; }
}  // namespace

// The callbacks capture nothing and look up Instance() on each read, so they hold no pointer that
// could outlive the level. A value that has no Fight, ball or camera behind it reads as null. The
// flag tells OnDestroy that there is something to unregister.
void Fight::RegisterProbes() {
  probesRegistered_ = true;
  using plat::Probes::Register;
  Register("fight.levelNum", [] { Fight* f = Instance(); return f ? std::to_string(f->_curLevelNum) : "null"; });
  Register("fight.mapId", [] { Fight* f = Instance(); return f ? std::to_string(f->_curMapId) : "null"; });
  Register("fight.isPlaying", [] { Fight* f = Instance(); return f ? Bool(f->isPlaying) : "null"; });
  Register("fight.isready", [] { Fight* f = Instance(); return f ? Bool(f->_isready) : "null"; });
  Register("fight.gForce", [] { Fight* f = Instance(); return f ? Num(f->gForce) : "null"; });
  Register("ball.curLife", [] { Fight* f = Instance(); return f && f->ball ? std::to_string(f->ball->curLife) : "null"; });
  Register("ball.isHit", [] { Fight* f = Instance(); return f && f->ball ? Bool(f->ball->isHit) : "null"; });
  // The death list is text, so it is quoted; numbers, booleans and positions go in bare.
  Register("ball.deathList", [] { Fight* f = Instance(); return f && f->ball ? plat::Probes::Quote(f->ball->deathList()) : "null"; });
  Register("ball.deathCount", [] { Fight* f = Instance(); return f && f->ball ? std::to_string(f->ball->deathCount()) : "null"; });
  Register("ball.pos", [] { Fight* f = Instance(); return f && f->ball ? Pos(f->ball->transform().localPosition()) : "null"; });
  Register("camera.pos", [] { Fight* f = Instance(); return f && f->mainCam ? Pos(f->mainCam->position()) : "null"; });
  Register("circles", [] {
    Fight* f = Instance();
    // Spelled as std::string because the lambda's return type is deduced and must match the other
    // return.
    if (!f) return std::string("null");
    std::string out = "[";
    for (Circle* c : f->_circleList) {
      // A length above 1 means an entry already follows the bracket, so the first entry gets no
      // comma and an empty list gives [].
      if (out.size() > 1) out += ",";
      out += "{\"objId\":" + std::to_string(c->objId) + ",\"addScore\":" + std::to_string(c->addScore) + ",\"indx\":" + std::to_string(c->_indx) + "}";
    }
    return out + "]";
  });
  // Needs no Fight: the window list is read directly.
  Register("windows.opened", [] {
    std::string out = "[";
    for (const std::string& w : FightWindows::Opened()) out += (out.size() > 1 ? "," : "") + plat::Probes::Quote(w);
    return out + "]";
  });
}

}  // namespace tangent
