#pragma once
// Base of the level objects that come from a map record: the record's object number and the
// editor's refresh hook.
#include <cstdint>

#include "platform/scene/component.h"

namespace tangent {

class BaseObj : public plat::Component {
 public:
  std::int32_t objId = 0;
  // The editor changed the object by hand; the default has nothing to refresh.
  virtual void OnEdit() {}
};

}  // namespace tangent
