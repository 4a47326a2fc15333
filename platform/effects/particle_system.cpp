/*
 * Steps a set of particles through time and turns them into quads. Simulate carries out a pending
 * restart, then ages, drops and moves the living particles, and emits last, so a newborn first
 * moves on the following step. Play and OnEnable leave the reset of seed, clock and burst counts
 * to the next Simulate or Emit, through restartPending_. Draw changes no particle; it rebuilds the
 * mesh from them.
 */
#include "platform/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/app/time.h"
#include "platform/effects/soft_dot.h"
#include "platform/render/camera.h"
#include "platform/app/render_context.h"
#include "platform/scene/transform.h"

namespace plat {
namespace {

constexpr float kGravity = 9.81f;     // units per second², scaled by gravityModifier
constexpr int kMaxCyclesPerStep = 1000;  // a tiny looping duration must not spin one frame forever

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::OnEnable() {
  // An effect object switched on again (a hit flash, a death burst) plays from its start,
  // as it did when it was first made.
  if (!playOnAwake) return;
  Clear();
  playing_ = true;
  finished_ = false;
  // Deferred so that a seed or bursts set after switching on, but before the first step, still
  // count.
  restartPending_ = true;
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  // No effect while emitting. After Stop, or once a one-shot cycle has ended, a fresh cycle begins
  // and particles still alive are kept.
  if (playing_ && !finished_) return;
  playing_ = true;
  finished_ = false;
  restartPending_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  // Simulate ages and moves particles whether or not the system plays, so those left here live out
  // their time.
  playing_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
  mesh_.Clear();
}

void ParticleSystem::Restart() {
  restartPending_ = false;
  random_.Seed(useAutoRandomSeed ? GlobalRandom().Next() : randomSeed);
  playTime_ = 0;
  emitDebt_ = 0;
  burstsFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Emit(int count) {
  // Takes the pending restart itself, so the generator is seeded before these particles draw from
  // it and a following Simulate finds the restart done.
  if (restartPending_) Restart();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap a particle is dropped, not queued: the rate and the bursts count it as emitted all
  // the same.
  if (particleCount() >= maxParticles) return;
  const float half = std::clamp(spread, 0.0f, 360.0f) / 2;
  // A spread of 90 around direction 90 gives angles from 45 to 135. The order of the random draws
  // from here on decides what a fixed seed produces, so reordering them changes seeded effects.
  const float angle = directionAngle + random_.Float(-half, half);
  const Vec2 dir = Rotate({1, 0}, angle);
  Vec2 local;
  if (shape == ParticleShape::Circle) {
    // sqrt spreads the points evenly over the disc's area instead of bunching them at the centre.
    float r = emitFromEdge ? radius : radius * std::sqrt(random_.Unit());
    local = dir * r;
  }
  const float speed = random_.Float(startSpeed.min, startSpeed.max);
  Particle p;
  // World particles take the object's transform once, at birth; local ones stay untransformed
  // until Draw.
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = Vec3(transform().TransformPoint(local), transform().position().z);
    p.velocity = Vec3(transform().TransformDirection(dir) * speed);
  } else {
    p.position = Vec3(local);
    p.velocity = Vec3(dir * speed);
  }
  // The small floor keeps every emitted lifetime above zero, as Draw divides by it.
  p.startLifetime = p.remainingLifetime = std::max(random_.Float(startLifetime.min, startLifetime.max), 1e-4f);
  p.startSize = random_.Float(startSize.min, startSize.max);
  p.rotation = random_.Float(startRotation.min, startRotation.max);
  p.angularVelocity = random_.Float(startAngularVelocity.min, startAngularVelocity.max);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
  // Bursts configured after Play start out unfired.
  if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
  // Carries fractions between steps: at 10 per second and steps of 0.016 s the debt grows by 0.16,
  // reaches 1.12 on the seventh step, emits one particle and keeps 0.12.
  emitDebt_ += rateOverTime * (to - from);
  int owed = static_cast<int>(std::floor(emitDebt_));
  emitDebt_ -= static_cast<float>(owed);
  for (int i = 0; i < owed; ++i) EmitOne();
  for (std::size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    // The count of bursts fired, not `from`, prevents repeats. With time 0.5, interval 0.1 and 3
    // cycles, a step ending at 0.65 fires those at 0.5 and 0.6 and leaves 0.7. The inclusive test
    // lets a burst at time 0 fire even in a step of zero length.
    while (burstsFired_[b] < burst.cycles && burst.time + static_cast<float>(burstsFired_[b]) * burst.interval <= to) {
      ++burstsFired_[b];
      for (int i = 0; i < burst.count; ++i) EmitOne();
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (playing_ && restartPending_) Restart();
  dt = std::max(dt, 0.0f);

  const Vec3 gravity{0, -kGravity * gravityModifier, 0};
  // Ageing and removal come first, so expired particles are not moved.
  for (Particle& p : particles_) p.remainingLifetime -= dt;
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  for (Particle& p : particles_) {
    // Velocity changes before position, so gravity already acts on this step's move. In local
    // space it pulls along the object's own down axis.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }

  if (playing_ && !finished_) {
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    for (int i = 0; i < kMaxCyclesPerStep; ++i) {
      // Cuts the step at the cycle's end: with duration 1, clock 0.9 and dt 0.3, it runs 0.1 here
      // and 0.2 in the next cycle.
      float step = std::min(remaining, cycle - playTime_);
      RunEmission(playTime_, playTime_ + step);
      playTime_ += step;
      remaining -= step;
      if (playTime_ >= cycle) {
        if (!loop) {
          finished_ = true;
          break;
        }
        // A new loop drops the fractional debt and rearms the bursts but does not re-seed, so the
        // random sequence runs on across loops.
        playTime_ = 0;
        emitDebt_ = 0;
        burstsFired_.assign(bursts.size(), 0);
      }
      if (remaining <= 0) break;
    }
  }
  // A one-shot system stops playing once its cycle is over and its last particle is gone.
  if (playing_ && finished_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  // Entries past the returned number keep their old contents, so callers must go by that number,
  // not by the vector's size.
  if (out.size() < particles_.size()) out.resize(particles_.size());
  std::copy(particles_.begin(), particles_.end(), out.begin());
  return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // The inner max keeps the upper bound from going below 0, which std::clamp requires.
  count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), std::max(maxParticles, 0)));
  particles_.assign(in.begin(), in.begin() + count);
}

void ParticleSystem::Draw(RenderContext& ctx) {
  mesh_.Clear();
  if (!ctx.camera || particles_.empty()) return;
  TexturePtr texture = sprite && sprite->texture ? sprite->texture : SoftDotTexture();
  if (!texture) return;
  Rect uvRect{0, 0, 1, 1};
  float aspect = 1;  // height / width of the quad
  // The width test guards the division for aspect. A 64 by 32 sprite gives 0.5, so a particle of
  // size 2 is 2 wide and 1 high.
  if (sprite && sprite->texture && sprite->rect.w > 0) {
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    uvRect = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
    aspect = sprite->rect.h / sprite->rect.w;
  }
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  // Only the x scale counts, and its absolute value, or a mirrored object would get negative sizes
  // and draw nothing.
  const float scale = local ? std::fabs(transform().lossyScale().x) : 1;
  const float pixelsPerUnit = 1 / ctx.camera->UnitsPerPixel();
  const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};  // tl, tr, br, bl
  const Vec2 uvs[4] = {{uvRect.x, uvRect.y},
                       {uvRect.x + uvRect.w, uvRect.y},
                       {uvRect.x + uvRect.w, uvRect.y + uvRect.h},
                       {uvRect.x, uvRect.y + uvRect.h}};
  mesh_.vertices.reserve(particles_.size() * 4);
  mesh_.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    // Age as a fraction: 4 s left of 5 gives 0.2. The clamp covers lifetimes rewritten through
    // SetParticles.
    const float t = p.startLifetime > 0 ? std::clamp(1 - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 1;
    float size = p.startSize * scale * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t) : 1);
    Color color = colorOverLifetimeEnabled ? p.color * colorOverLifetime.Evaluate(t) : p.color;
    if (size <= 0 || color.a <= 0) continue;
    Vec2 world = local ? transform().TransformPoint(p.position.xy()) : p.position.xy();
    Vec2 centre = ctx.camera->WorldToScreenPoint(world);
    const float rotation = p.rotation + (local ? transform().rotation() : 0);
    int first = static_cast<int>(mesh_.vertices.size());
    for (int c = 0; c < 4; ++c) {
      // Rotated in world orientation, with y up, and flipped only when added to the screen centre,
      // so positive angles still turn counter-clockwise.
      Vec2 offset = Rotate({corners[c].x * size, corners[c].y * size * aspect}, rotation) * pixelsPerUnit;
      mesh_.AddVertex({centre.x + offset.x, centre.y - offset.y}, color, uvs[c]);  // screen y runs down
    }
    mesh_.AddTriangle(first, first + 1, first + 2);
    mesh_.AddTriangle(first, first + 2, first + 3);
  }
  texture->UseBlendFor(0);  // vertex alphas fade: always blended
  mesh_.Draw(ctx.renderer, texture->sdl());
}

}  // namespace plat
