#pragma once
// Pulls a particle system's particles onto a target point: each drifts freely for timeDelay
// seconds, then converges on the target along the pull curve, arriving as its life ends.
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/animation_curve.h"
#include "platform/effects/particle_system.h"
#include "platform/scene/component.h"

namespace plat {
class GameObject;
}

namespace tangent {

class ParticleEndPosFixer : public plat::Component {
 public:
  plat::GameObject* objEnd = nullptr;  // optional: its world position is the target
  plat::Vec3 posEnd;                   // the target when objEnd is not set
  float timeDelay = 0;                 // seconds of free drift at the start of a life
  plat::AnimationCurve ani;            // pull over the life: 0 no pull, 1 at the target

  void Awake() override;
  void FixedUpdate() override;

  // One step of the pull for one particle (the component's step for each, exposed for tests).
  void Pull(plat::Particle& p, plat::Vec3 target, float stepSeconds) const;

 private:
  plat::ParticleSystem* _tgtPs = nullptr;
  std::vector<plat::Particle> _arrParticle;
  int _cntCurParticles = 0;
};

}  // namespace tangent
