#include "game/gameplay/particle_end_pos_fixer.h"

#include <algorithm>

#include "platform/app/time.h"
#include "platform/scene/game_object.h"

namespace tangent {

namespace {
// The recovery step divides by 1 - b; a curve that reaches 1 before the last step would divide
// by zero, so the pull used there stops just short of it.
constexpr float kMaxPull = 0.999f;
}  // namespace

void ParticleEndPosFixer::Awake() {
  _tgtPs = gameObject().GetComponent<plat::ParticleSystem>();
  if (!_tgtPs) return;
  _arrParticle.resize(static_cast<std::size_t>(std::max(0, _tgtPs->maxParticles)));
  _tgtPs->simulationSpace = plat::ParticleSimulationSpace::World;
}

void ParticleEndPosFixer::Pull(plat::Particle& p, plat::Vec3 target, float stepSeconds) const {
  const float d = p.startLifetime - timeDelay;
  if (d <= 0) return;
  const float progress = 1 - (p.remainingLifetime + stepSeconds) / d;
  if (progress <= 0) return;  // still drifting freely
  const float b = std::min(ani.Evaluate(progress), kMaxPull);
  const plat::Vec3 q = (p.position - target * b) * (1 / (1 - b));  // where it would be unpulled
  const float t = std::clamp(ani.Evaluate(1 - p.remainingLifetime / d), 0.0f, 1.0f);
  p.position = q + (target - q) * t;
  p.angularVelocity = 0;
}

void ParticleEndPosFixer::FixedUpdate() {
  if (!_tgtPs || !_tgtPs->isPlaying()) return;
  _cntCurParticles = _tgtPs->GetParticles(_arrParticle);
  const plat::Vec3 target = objEnd ? objEnd->transform().position() : posEnd;
  const float step = plat::Time::fixedDeltaTime();
  for (int i = 0; i < _cntCurParticles; ++i) Pull(_arrParticle[static_cast<std::size_t>(i)], target, step);
  _tgtPs->SetParticles(_arrParticle, _cntCurParticles);
}

}  // namespace tangent
