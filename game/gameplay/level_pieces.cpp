/*
 * Tags the heart, ground and end-line objects as they wake and handles the triggers: a heart hides
 * itself once, guarded by isWork, and the end line reports the pass to the current Fight, if there
 * is one.
 */
#include "game/gameplay/level_pieces.h"

#include "game/gameplay/fight.h"
#include "platform/scene/game_object.h"

namespace tangent {

void Heart::Awake() { gameObject().SetTag("Heart"); }

void Heart::OnTriggerEnter(plat::Collider&) {
  if (!isWork) return;
  isWork = false;
  disappear();
}

void Heart::disappear() {
  gameObject().SetActive(false);
  isWork = false;
}

void Ground::Awake() { gameObject().SetTag("Ground"); }

void EndLine::Awake() { gameObject().SetTag("EndLine"); }

void EndLine::OnTriggerEnter(plat::Collider&) {
  if (Fight* f = Fight::Instance()) f->OnPassGame();
}

}  // namespace tangent
