#pragma once
// A particle system: emits, moves, ages and draws small textured quads.
//
// Playback: Play starts (or resumes) emission; a system plays once over `duration` seconds,
// or again and again with `loop`. Emission is a steady rate per second plus bursts at set
// times of each cycle. Stop ends emission and either lets the live particles finish or clears
// them. Particles age by scaled game time, stepped once per frame after every Update, so a
// component that moves particles in its own FixedUpdate or Update sees them between steps.
//
// Particles live in world space (they stay where they were born when the object moves) or in
// the object's local space (they travel with it). GetParticles / SetParticles read and write
// the live particles in that space, so an effect can steer them.
//
// Randomness comes from a generator seeded with `randomSeed` (or a seed drawn from the
// process's shared generator with useAutoRandomSeed), re-seeded whenever playback starts from
// the beginning, so a seeded run emits the same particles every time.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/animation_curve.h"
#include "platform/effects/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/util/random.h"

namespace plat {

// A value picked uniformly between min and max for each new particle (equal for a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
  Vec3 position;              // in the system's simulation space
  Vec3 velocity;              // units per second
  float remainingLifetime = 0;  // seconds; the particle goes when it reaches 0
  float startLifetime = 0;    // seconds
  float startSize = 1;        // world units across
  Color color = Color::White();  // start colour; colour over lifetime multiplies it when drawn
  float angularVelocity = 0;  // degrees per second
  float rotation = 0;         // degrees, counter-clockwise
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Circle };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;        // seconds into the cycle
  int count = 1;         // particles per burst
  int cycles = 1;        // bursts per cycle
  float interval = 0.01f;  // seconds between the bursts of one cycle
};

class ParticleSystem : public Renderer {
 public:
  // ---- main ----
  float duration = 5;          // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;     // also plays again each time the system is switched on
  MinMax startLifetime = 5;    // seconds
  MinMax startSpeed = 5;       // units per second
  MinMax startSize = 1;        // world units across
  MinMax startRotation = 0;    // degrees
  MinMax startAngularVelocity = 0;  // degrees per second
  Color startColor = Color::White();
  float gravityModifier = 0;   // multiple of 9.81 units/s² downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  // ---- emission ----
  float rateOverTime = 10;     // particles per second
  std::vector<ParticleBurst> bursts;

  // ---- shape ----
  // Point: every particle starts at the object, heading in a random direction of the cone.
  // Circle: particles start on a random point of the arc's sector (or of its rim with
  // emitFromEdge), heading straight out from the centre.
  ParticleShape shape = ParticleShape::Point;
  float radius = 1;            // world units, Circle only
  bool emitFromEdge = false;
  float directionAngle = 90;   // degrees, axis of the cone (Point) or arc (Circle), local; 90 is up
  float spread = 360;          // degrees, full width of the cone or arc; 360 for every way

  // ---- over lifetime (t = 0 at birth, 1 at death) ----
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;   // multiplies startSize
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;        // multiplies the particle's colour

  // ---- look ----
  SpritePtr sprite;  // null: a soft round dot made at run time

  // ---- playback ----
  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear();
  // Emits `count` particles at once, whether or not the system plays.
  void Emit(int count);
  // Advances the system by `dt` seconds (the engine does this every frame).
  void Simulate(float dt);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !finished_; }
  // Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  float time() const { return playTime_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // ---- live particles ----
  // Copies the live particles into `out` (grown when too small, never shrunk) and returns
  // their number.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `count` of `in` (capped by its size and by
  // maxParticles). A particle written with no remaining life goes on the next step.
  void SetParticles(const std::vector<Particle>& in, int count);

  // With playOnAwake: plays from the start whenever the object or the component is switched on.
  void OnEnable() override;
  void LateUpdate() override;
  void Draw(RenderContext& ctx) override;
  const Mesh& lastMesh() const { return mesh_; }

 private:
  void Restart();
  void EmitOne();
  void RunEmission(float from, float to);

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool finished_ = false;       // a one-shot cycle has ended; no more emission
  bool restartPending_ = true;  // the next step starts a fresh cycle (and re-seeds)
  float playTime_ = 0;
  float emitDebt_ = 0;          // fractional particles owed by the rate
  std::vector<int> burstsFired_;  // per burst, bursts fired in this cycle
  Mesh mesh_;
};

}  // namespace plat
