#pragma once
// The highlight shown on the circle that has just captured the ball; its visual plays each
// time its object is switched on.
#include "platform/scene/component.h"

namespace tangent {

class CircleEff : public plat::Component {
 public:
  void PlayCircleEf(plat::Transform& cirTrans);
};

}  // namespace tangent
