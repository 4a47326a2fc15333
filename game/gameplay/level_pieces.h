#pragma once
// Hearts, the ground and the end line: triggers of the level with almost no behaviour.
#include "platform/scene/component.h"

namespace tangent {

// A heart placed in a scene; taking it only hides it.
class Heart : public plat::Component {
 public:
  bool isWork = true;
  void Awake() override;
  void OnTriggerEnter(plat::Collider& other) override;
  void disappear();
};

class Ground : public plat::Component {
 public:
  void Awake() override;
};

// Passes the level when the ball enters it.
class EndLine : public plat::Component {
 public:
  void Awake() override;
  void OnTriggerEnter(plat::Collider& other) override;
};

}  // namespace tangent
