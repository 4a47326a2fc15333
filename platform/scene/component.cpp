/*
 * Combines a component's own switch with its object's state, and tells the scene when that switch
 * changes.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace plat {

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does not reach the scene.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->scene().RefreshEnabled(*this);
}

}  // namespace plat
